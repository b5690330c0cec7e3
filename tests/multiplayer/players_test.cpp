// Players appearing and leaving, discovery without an address, hostile datagrams and packets
// while a session runs, and the host role moving on when the host vanishes.
#include "tests/multiplayer/session_fixture.h"

namespace vanta::test {
namespace {

TEST_F(SessionTest, DiscoveryFindsAHostOnLoopbackWithoutAnAddress) {
  // The joiner gets an empty address, so it has to find the session by discovery, with broadcasts
  // sent to loopback through VANTA_NET_BROADCAST.
  Host(2);
  auto joiner = Peer({"echo", "", "finder"}, {"VANTA_NET_BROADCAST=127.0.0.1"});
  ASSERT_EQ(joiner->WaitForLine("in session", 10000, Service), "in session");
  // net_peer prints its session listing before it joins, so the line is already read and a timeout
  // of 0 is enough.
  EXPECT_EQ(joiner->WaitForLine("session ", 0), "session arena (1/8)");
  const int finder = NextCreated();
  ASSERT_NE(finder, 0);
  // The echo peer sends the integer back, and NextMessage takes that echo.
  SendNetMessageInteger(finder, 42, 1);
  ASSERT_TRUE(NextMessage());
  EXPECT_EQ(NetMessageInteger(), 42);
  SendNetMessageString(finder, "quit", 1);
  // "quit" makes the peer free its game and exit with 0, which the host sees as the player
  // leaving.
  EXPECT_EQ(joiner->Wait(5000, Service), 0);
  EXPECT_EQ(NextDestroyed(), finder);
}

TEST_F(SessionTest, PlayersAppearAndLeaveForEveryProgram) {
  Host(0);
  auto first = Peer({"echo", address, "first"});
  ASSERT_EQ(first->WaitForLine("in session", 10000, Service), "in session");
  const int a = NextCreated();
  auto second = Peer({"echo", address, "second"});
  ASSERT_EQ(second->WaitForLine("in session", 10000, Service), "in session");
  const int b = NextCreated();
  // The host numbers joiners 1 and 2 in the order they arrived.
  EXPECT_EQ(std::vector<int>({a, b}), std::vector<int>({1, 2}));
  // The first joiner numbered the host's player 1 and its own 2; the newcomer is its 3.
  EXPECT_EQ(first->WaitForLine("created", 5000, Service), "created 3");

  // The host's own extra player is 3 in the host's numbering. Each joiner already knew three
  // players, so it sees the extra one as 4.
  const int extra = CreateNetPlayerNumber("extra");
  EXPECT_EQ(extra, 3);
  EXPECT_EQ(first->WaitForLine("created", 5000, Service), "created 4");
  EXPECT_EQ(second->WaitForLine("created", 5000, Service), "created 4");

  // A message to all reaches both joiners once each; both answer.
  SendNetMessageInteger(0, 7, 1);
  EXPECT_EQ(first->WaitForLine("integer", 5000, Service), "integer 7");
  EXPECT_EQ(second->WaitForLine("integer", 5000, Service), "integer 7");
  // Each call takes one of the two echoes.
  ASSERT_TRUE(NextMessage());
  ASSERT_TRUE(NextMessage());

  // "players" makes the first joiner print its list as "name number own server".
  SendNetMessageString(a, "players", 1);
  EXPECT_EQ(first->WaitForLine("player hoster", 5000, Service), "player hoster 1 0 1");
  EXPECT_EQ(first->WaitForLine("player first", 5000, Service), "player first 2 1 0");
  EXPECT_EQ(first->WaitForLine("player second", 5000, Service), "player second 3 0 0");
  EXPECT_EQ(first->WaitForLine("player extra", 5000, Service), "player extra 4 0 0");

  SendNetMessageString(b, "quit", 1);
  EXPECT_EQ(second->Wait(5000, Service), 0);
  EXPECT_EQ(NextDestroyed(), b);
  // The first joiner reports the second by its own number for it, 3.
  EXPECT_EQ(first->WaitForLine("destroyed", 5000, Service), "destroyed 3");

  FreeNetPlayer(extra);
  EXPECT_EQ(first->WaitForLine("destroyed", 5000, Service), "destroyed 4");
  const std::vector<std::string> players = ListedPlayers();
  ASSERT_EQ(players.size(), 2u);
  // The server player cannot be freed.
  const int hoster = std::stoi(players[0].substr(players[0].find(' ') + 1));
  FreeNetPlayer(hoster);
  EXPECT_EQ(ListedPlayers().size(), 2u);
  EXPECT_EQ(slot, 0);
}

TEST_F(SessionTest, HostileDatagramsAndPacketsLeaveTheSessionStanding) {
  Host(0);
  auto joiner = Peer({"echo", address, "visitor"});
  ASSERT_EQ(joiner->WaitForLine("in session", 10000, Service), "in session");
  const int visitor = NextCreated();

  // The intruder is given the game port and the discovery port. Service keeps the session running
  // for the whole wait. Its lines are all read by the time it exits, so the checks below use a
  // timeout of 0.
  PeerProcess intruder(VANTA_NET_INTRUDER, {std::to_string(port), std::to_string(discoveryPort)});
  EXPECT_EQ(intruder.Wait(60000, Service), 0);
  EXPECT_EQ(intruder.WaitForLine("datagrams sent", 0), "datagrams sent");
  EXPECT_EQ(intruder.WaitForLine("refused", 0), "refused another application");
  EXPECT_EQ(intruder.WaitForLine("stranger", 0), "stranger dropped");
  EXPECT_EQ(intruder.WaitForLine("admitted", 0), "admitted");
  EXPECT_EQ(intruder.WaitForLine("intruder leaves", 0), "intruder leaves");

  // The intruder's player came and went (its program vanished without a word); the game and its
  // players are as they were.
  EXPECT_NE(NextDestroyed(), 0);
  EXPECT_EQ(NetGameExists(), 1);
  const std::vector<std::string> players = ListedPlayers();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[1], "visitor " + std::to_string(visitor) + " 0 0");
  // A 100,000-byte guaranteed block after the intrusion checks that messages still flow both ways
  // intact.
  PatternBlock(1, 100000, 3);
  SendNetMessageMemoryBlock(visitor, 1, 1);
  EXPECT_EQ(joiner->WaitForLine("block", 5000, Service), "block " + Digest(1));
  ASSERT_TRUE(NextMessage());
  EXPECT_EQ(NetMessageType(), 4);
  // Nothing the intruder sent reached the joiner as a message.
  for (const std::string& line : joiner->Lines())
    EXPECT_TRUE(line.rfind("integer", 0) != 0 && line.rfind("string", 0) != 0) << line;
  EXPECT_EQ(slot, 0);
}

TEST_F(SessionTest, WithMigrationTheLowestMemberHostsWhenTheHostVanishes) {
  auto host = Peer({"host", address, "arena", "1"});
  // No Service is passed, because this program has no session yet.
  ASSERT_EQ(host->WaitForLine("in session", 10000), "in session");
  SetNetConnection(1, address.c_str());
  JoinNetGame(1, "heir");
  ASSERT_EQ(NetGameExists(), 1);
  auto other = Peer({"echo", address, "other"});
  ASSERT_EQ(other->WaitForLine("in session", 10000, Service), "in session");
  const int otherNumber = NextCreated();
  ASSERT_NE(otherNumber, 0);

  // SIGKILL gives the host no chance to leave. The loop polls NetGameNowHosting up to 10,000
  // times, 1 ms apart.
  host->Kill();
  int hosting = 0;
  for (int i = 0; i < 10000 && !hosting; ++i) {
    hosting = NetGameNowHosting();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(hosting, 1);
  EXPECT_EQ(NetGameExists(), 1);
  // The other joiner knew the dead host's player as 1.
  EXPECT_EQ(other->WaitForLine("destroyed 1", 10000, Service), "destroyed 1");
  // The other joiner reconnects to this program and messages flow again.
  bool answered = false;
  // Up to ten tries of a second each, because the other joiner may still be reconnecting and early
  // messages can go unanswered.
  for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
    SendNetMessageInteger(otherNumber, 99, 1);
    answered = NextMessage(1000) && NetMessageInteger() == 99;
  }
  EXPECT_TRUE(answered);
  const std::vector<std::string> players = ListedPlayers();
  ASSERT_EQ(players.size(), 2u);
  // Only the two living programs' players remain, with the heir listed first.
  EXPECT_EQ(players[0].rfind("heir", 0), 0u);
  EXPECT_EQ(players[1].rfind("other", 0), 0u);
}

}  // namespace
}  // namespace vanta::test
