// The file module's state: the 64 numbered open files, the one folder search, the shared blocks
// this process touched and the document started last; and the name and text helpers every
// command shares.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sys/file_stream.h"
#include "platform/sys/files.h"
#include "platform/win/win.h"
#include "vanta/core.h"

namespace vanta::file {

inline constexpr int HighestFileNumber = 64;

struct OpenFile {
  sys::FileStream stream;
  bool atEnd = false;
  bool hasReadName = false;  // opened for reading: readName goes to ScrambleService on close
  std::string readName;
};

struct FolderSearch {
  bool started = false;
  int lastResult = -1;  // 0 an entry was found, -1 no more entries
  std::vector<sys::FolderEntry> entries;
  std::size_t next = 0;
  sys::FolderEntry current;  // the entry reached last
};

struct FileState {
  CoreData* core = nullptr;
  OpenFile files[HighestFileNumber + 1];
  FolderSearch search;
  std::map<std::string, win::SharedMemory> sharedBlocks;  // kept open until the destructor
  int documentProcess = 0;  // a started document waited for, 0 when none
};

FileState& State();
CoreData& Core();  // the record PassCoreData gave, else the engine's own

bool InRange(int fileNumber);
// The open file of that number, or null (out of range or closed).
OpenFile* OpenNumber(int fileNumber);
void CloseNumber(OpenFile& file);

// A name as a program gives it, with "\" read as "/".
std::string PlainName(const char* name);
// The name after MediaPathService (a file found in the media folder), else PlainName.
std::string ResolvedName(const char* name);
// 1 when the resolved name is a regular file this process can read.
bool ReadableFile(const char* name);

// A text handed to the program: frees `previous`, returns a copy of `text`.
char* ReturnText(char* previous, const std::string& text);

}  // namespace vanta::file
