// The FTP client: one connection to one server at a time, a listing cursor over the current
// remote folder, uploads, deletes, and downloads either whole or step by step (FtpProceed moves
// at most 3072 bytes, so a program can keep drawing frames while a file arrives).
//
// Commands return 1 on success and 0 on failure and raise no runtime errors. A failure sets the
// failure flag (read and cleared by FtpGetFailureState) and keeps the server's reply, which
// FtpGetError returns, until the flag is read. A download is written to "<local>.part" and
// renamed onto the local name only when it is complete, so a failed download leaves an
// existing local file as it was. The password is used to log on and is not kept.
//
// Texts are zero-terminated single-byte strings made through CoreData::MemoryService; a query
// that returns a text takes the program's previous text (or nullptr) first and frees it.
#pragma once

#include <cstdint>

namespace vanta {

int FtpConnect(const char* server, const char* user, const char* password, int windowFlag = 0);  // server is "host" or "host:port" (21 when none)
int FtpDisconnect(int hangUp = 0);                       // closes everything; always 1
int FtpSetDir(const char* folder);                       // changes the remote folder
int FtpFindFirst();                                      // lists the remote folder and reads the first entry
int FtpFindNext();                                       // next entry; 0 at the end of the listing
int FtpPutFile(const char* localName);                   // uploads a media file under its own base name
int FtpDeleteFile(const char* remoteName);               // deletes a remote file
int FtpGetFile(const char* remoteName, const char* localName, int stepFlag = 0);  // stepFlag != 0: prepare a step-wise download
void FtpProceed();                                       // one step of the running download
void FtpTerminate();                                     // abandons the running download
int FtpGetStatus();                                      // 1 while connected
int FtpGetFailureState();                                // the failure flag; reading clears it
char* FtpGetError(char* previous);                       // the server reply kept with the failure
char* FtpGetFileName(char* previous);                    // the current entry's name
char* FtpGetDir(char* previous);                         // the current remote folder ("" when not connected)
int FtpGetFileType();                                    // -1 none, 0 file, 1 folder
std::uint32_t FtpGetFileSize();                          // the current entry's size; 0 when it needs more than 32 bits
int FtpGetProgress();                                    // percent of the step-wise download; -1 when none runs

}  // namespace vanta
