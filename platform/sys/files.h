// Files and folders on POSIX: listings in a fixed order, single-step operations that refuse
// rather than replace (O_EXCL, RENAME_NOREPLACE), tree removal that never follows links, and
// files created beneath a folder without leaving it through links or "..".
//
// Paths use "/" between folders; callers convert names programs give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vanta::sys {

// Folders.
std::string CurrentFolder();  // "" when it cannot be read
bool ChangeFolder(const std::string& path);
bool MakeFolder(const std::string& path);   // one folder; false when it exists or fails
bool MakeFolders(const std::string& path);  // every missing folder along the path
// Deletes the folder and everything inside it; links are removed, never followed (a link given
// as the folder is removed itself). False for a file that is not a folder.
bool RemoveTree(const std::string& path);

struct FolderEntry {
  std::string name;
  bool folder = false;
  bool regular = false;  // a plain file (not a link, folder, device, pipe or socket)
  bool link = false;     // a symbolic link (folder then tells what it points at)
  std::uint64_t size = 0;
  std::int64_t created = 0, modified = 0;  // seconds since 1970; created falls back to modified
};
// The entries of a folder, "." and ".." first and the rest sorted by name; nullopt when the
// folder cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path);
// "Wed Jun 30 21:49:08 1993": 24 characters of local time; "" when it cannot be formatted.
std::string LocalTimeText(std::int64_t seconds);

// Named files.
bool PathExists(const std::string& path);  // anything, links included
std::optional<std::uint64_t> FileSize(const std::string& path);  // regular files only
bool CreateOrEmptyFile(const std::string& path);
bool DeleteFile(const std::string& path);
bool CopyToNewFile(const std::string& source, const std::string& destination);
// Renames without replacing an existing destination; across file systems a file is copied
// and the source deleted.
bool MoveWithoutReplacing(const std::string& from, const std::string& to);
std::optional<std::uint8_t> ReadByteAt(const std::string& path, std::uint64_t position);
bool WriteByteAt(const std::string& path, std::uint64_t position, std::uint8_t value);
std::optional<std::vector<unsigned char>> ReadWholeFile(const std::string& path);

// Opens `relative` (folder names then a file name, none empty, ".", ".." or holding "/")
// beneath `root` for writing, creating the missing folders and the file, emptying an existing
// file. No step follows a symbolic link. A descriptor, or -1.
int CreateFileBeneath(const std::string& root, const std::vector<std::string>& relative);

// Mount points of file systems on block devices ("/" always first): the stand-ins for drives.
std::vector<std::string> MountedDrives();

std::string ExecutablePath();  // the running program's file, "" when unknown

}  // namespace vanta::sys
