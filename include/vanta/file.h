// Files and folders: the current folder and its listings, a folder search, single-step file and
// folder operations, programs and documents started from the program, small named blocks shared
// with other processes, and 64 numbered open files read and written as streams, into which whole
// files and folder trees are packed.
//
// Names use "/" or "\" between folders. Names of files that are read (FileExists, FileSizeOf,
// OpenFileForReading, CopyFileTo's source) are looked for in the media folder first. Operations
// that make a file never replace an existing one unless they say so. Most commands fail quietly;
// the numbered-file and memory-block commands raise 105, 8002, 8003, 8203, 8204, 8211, 8212,
// 8213 and the memory-block numbers 5101, 5103 and 5104.
//
// Stand-ins for what this system has no counterpart of: the drives are the mount points of disk
// file systems ("/" first), and the system folder is "/". Symbolic links are never followed out
// of a folder that is removed, packed or unpacked; links are not packed.
//
// Streams: FileBlock = 32-bit byte count N, then N bytes. FolderBlock = 32-bit file count, then
// per file a 32-bit length L of the path with its zero byte, the path relative to the folder
// with "\" between names, and the file's FileBlock. Integers are little-endian.
#pragma once

#include <cstdint>

namespace vanta {

// Folders.
void SetCurrentFolder(const char* path);          // 8003 when missing or it cannot be made current
char* CurrentFolder(char* previous);              // the current folder
void PrintFolderListing();                        // prints the current folder and its entries
void PrintDriveList();                            // prints the drives
void ListFolderEntries();                         // result list: entry names, value A 1 for folders
void ListDrives();                                // result list: the drives
void StartFolderSearch();                         // the first entry of the current folder
void NextFolderEntry();                           // the next entry; 8002 after the last
char* FoundEntryName(char* previous);             // the entry's name, "" without a search
int FoundEntryKind();                             // 1 folder, 0 file, -1 no entry
char* FoundEntryModified(char* previous);         // last-write time as "Wed Jun 30 21:49:08 1993"
char* FoundEntryCreated(char* previous);          // creation time (last write when not kept)
char* ProgramFileName(char* previous);            // full path of the running program
char* WindowsFolder(char* previous);              // the system folder stand-in, "/"

// Named files and folders. None raises an error.
int FileExists(const char* name);                 // 1 for a readable file
int FileSizeOf(const char* name);                 // bytes; 0 when unreadable; 2^31-1 at most
int PathExists(const char* path);                 // 1 for any file, folder or link
int MakeEmptyFile(const char* name);              // creates or empties the file; 1 on success
void RemoveFile(const char* name);                // deletes a file
void CopyFileTo(const char* source, const char* destination);  // never over an existing file
void RenameFileTo(const char* oldName, const char* newName);   // never over an existing name
void MoveFileTo(const char* oldName, const char* newName);     // same as RenameFileTo
void PokeFileByte(const char* name, int position, int value);  // one byte inside the file
int PeekFileByte(const char* name, int position);  // the byte as -128 ... 127; 0 outside
int MakeFolder(const char* path);                  // one new folder; 1 on success
int RemoveFolder(const char* path);                // the folder and all inside it; 1 when it existed

// Programs, documents and shared blocks. Programs start without a shell: the parameters are split
// into arguments by the usual quoting rules ("a b" is one argument).
int OpenDocument(const char* file, const char* parameters, const char* folder);  // 1 once started
int OpenDocument(const char* file, const char* parameters, const char* folder, int wait);  // wait 1: until it ends
int StartProgram(const char* file, const char* parameters, const char* folder);  // process id, 0 on failure
int StartProgram(const char* file, const char* parameters, const char* folder, int priority);  // priority 1: raised
void CloseProgramWindows(int processId);           // asks that process's windows to close
int ProgramRunning(int processId);                 // 1 while it runs
void WriteSharedValue(const char* block, std::int32_t value);  // the named block's value
void WriteSharedText(const char* block, const char* text);     // up to 1,000 characters
std::int32_t ReadSharedValue(const char* block);               // 0 for a new block
char* ReadSharedText(char* previous, const char* block);       // "" for a new block

// Numbered files 1 ... 64. Reads and writes on a number that is not open do nothing and answer 0.
void OpenFileForReading(int fileNumber, const char* name);  // 8213, 8203 open, 105 no such file
void OpenFileForWriting(int fileNumber, const char* name);  // a new file only; 8213
void CloseFileNumber(int fileNumber);
int FileNumberOpen(int fileNumber);                 // 1 when open
int FileNumberAtEnd(int fileNumber);                // 1 once a read found the end
int ReadFileByte(int fileNumber);                   // 0 ... 255
int ReadFileByte(int fileNumber, std::uint8_t& value);     // also stored in value
int ReadFileWord(int fileNumber);                   // 0 ... 65535, little-endian
int ReadFileWord(int fileNumber, std::uint16_t& value);
std::uint32_t ReadFileDword(int fileNumber);        // 32 bits, little-endian
std::uint32_t ReadFileDword(int fileNumber, std::uint32_t& value);
float ReadFileFloat(int fileNumber);                // single precision
float ReadFileFloat(int fileNumber, float& value);
char* ReadFileLine(char* previous, int fileNumber);  // up to CR LF, LF or CR, without it
void WriteFileByte(int fileNumber, int value);       // low 8 bits
void WriteFileWord(int fileNumber, int value);       // low 16 bits
void WriteFileDword(int fileNumber, std::uint32_t value);
void WriteFileFloat(int fileNumber, float value);
void WriteFileLine(int fileNumber, const char* text);  // the text, then CR LF
void SkipFileBytes(int fileNumber, int count);         // passes over count bytes
void WriteFileBlock(int fileNumber, const char* name);   // appends the file as a FileBlock
void ReadFileBlock(int fileNumber, const char* name);    // a FileBlock into the file (replaced)
void WriteFolderBlock(int fileNumber, const char* folder);  // appends the tree as a FolderBlock
void ReadFolderBlock(int fileNumber, const char* folder);   // unpacks a FolderBlock beneath folder

// Memory blocks 1 ... 255 to and from numbered files: 8213, 8204 not open, 5101, then below.
void ReadSizedMemoryBlock(int fileNumber, int block);        // 32-bit size and bytes; 8211, 5104
void ReadWholeFileToMemoryBlock(int block, int fileNumber);  // file-sized block; 8211, 5104
void WriteSizedMemoryBlock(int fileNumber, int block);       // size and bytes; 5103, 8212
void WriteMemoryBlockBytes(int fileNumber, int block);       // bytes only; 5103, 8212

}  // namespace vanta
