// Multiplayer sessions: programs on several machines find each other, one of them hosts a
// session and the others join it; every program numbers the session's players 1 ... 255 in the
// order it first meets them, and players exchange typed messages.
//
// Connections (ListNetConnections, SetNetConnection): 1 is UDP/IPv4. Its address text is
// "host:port", "host" or "". A host listens there (any address and the session port when
// empty); a joiner asks that address for its session, or with an empty text asks the whole
// local network by broadcast. Numbers 2 ... 64 name no connection and do nothing.
// Settings, read from the environment when the session object is made: VANTA_NET_PORT (the
// session port, 36900), VANTA_NET_DISCOVERY_PORT (where hosts answer discovery; the session
// port + 1), VANTA_NET_BROADCAST (where discovery asks; 255.255.255.255).
//
// Modes: 0 peer to peer, 1 host migration (the three-argument CreateNetGame), 2 client-server
// (a client sees and reaches only the host's players and its own). The host's first player is
// the server player (identifier 1). Sessions carry the engine's application identifier, so
// programs see only each other's sessions.
//
// Messages (type): 1 integer, 2 float, 3 text, 4 memory block, 5 image, 6 bitmap, 7 sound,
// 8 mesh; media travel in the memory-block layouts and memory block 257 is their scratch block.
// Guaranteed messages arrive complete and in order; the others may be lost, and only those up
// to 1 MiB travel unguaranteed. A message to player 0 goes to every other program, once each.
// Player 0 as a sender or receiver reads "all". The session lives while the program runs frames
// (Sync and the message pass service the network without waiting) or calls the commands
// (GetNetMessage or any query below); peers that hear nothing for about four seconds drop the
// connection.
//
// Errors: 8507 maximum players outside 2 ... 255, 8508 missing or empty player name, 8509
// empty game name, 8510 connection outside 1 ... 64, 8511 session outside 1 ... 256, 8512
// player outside 1 ... 256; the memory-block and media numbers for the messages that carry
// them. A join that fails is only warned about (8505 no such session, 8515
// host unreachable, 8516 refused, 8518 session full).
#pragma once

namespace vanta {

void ListNetConnections();                                       // result list: the connections' names
void SetNetConnection(int connection, const char* address = "");  // selects it and finds its sessions
void ListNetSessions();                                          // result list: "game (players/maximum)", A players, B maximum
void CreateNetGame(const char* game, const char* player, int maximum);            // hosts a session with host migration
void CreateNetGame(const char* game, const char* player, int maximum, int mode);  // hosts a session in a mode
void JoinNetGame(int session, const char* player);               // joins session 1 ... of the last list
int DefaultNetGame(const char* game, const char* player, int maximum, int mode);  // joins the first session or hosts one; own player number
void FreeNetGame();                                              // leaves or ends the session and forgets everything
void LeaveNetGame();                                             // as FreeNetGame
void ListNetPlayers();                                           // result list: name, A number, B identifier, C 1 when own, D 1 for the server player
void CreateNetPlayer(const char* name);                          // another player of this program
int CreateNetPlayerNumber(const char* name);                     // ... answering its number (0 when refused)
void FreeNetPlayer(int player);                                  // destroys a player of this program (never the server player)
void SendNetMessageInteger(int player, int value, int guarantee = 0);           // to a player, 0 = all
void SendNetMessageFloat(int player, float value, int guarantee = 0);           // bit for bit
void SendNetMessageString(int player, const char* text, int guarantee = 0);     // zero-terminated text
void SendNetMessageMemoryBlock(int player, int block, int guarantee = 0);       // block 1 ... 255
void SendNetMessageImage(int player, int image, int guarantee);
void SendNetMessageBitmap(int player, int bitmap, int guarantee);
void SendNetMessageSound(int player, int sound, int guarantee);
void SendNetMessageMesh(int player, int mesh, int guarantee);
void GetNetMessage();                                            // takes the next message; none: type 0
int NetMessageExists();                                          // 1 when GetNetMessage took one
int NetMessageType();                                            // 1 ... 8, 0 when none
int NetMessagePlayerFrom();                                      // the sender's number
int NetMessagePlayerTo();                                        // the receiver's number, 0 for all
int NetMessageInteger();                                         // 0 unless an integer
float NetMessageFloat();                                         // 0.0 unless a float
char* NetMessageString(char* previous);                          // the text ("" unless a text); read once
void NetMessageMemoryBlock(int block);                           // the message's bytes into block 1 ... 257
void NetMessageImage(int image);                                 // the message's image into an image
void NetMessageBitmap(int bitmap);
void NetMessageSound(int sound);
void NetMessageMesh(int mesh);
int NetGameExists();                                             // 1 while hosting or joined
int NetGameLost();                                               // 1 once the session was lost; reading clears it
int NetPlayerCreated();                                          // number of the last player who appeared, then 0
int NetPlayerDestroyed();                                        // number of the last player who left, then 0
int NetGameNowHosting();                                         // 1 once this program became the host; reading clears it

}  // namespace vanta
