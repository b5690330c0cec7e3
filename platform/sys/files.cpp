// Files and folders on POSIX.
#include "platform/sys/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/sys/file_stream.h"

namespace vanta::sys {

namespace fs = std::filesystem;

namespace {

class Descriptor {
 public:
  explicit Descriptor(int value) : value_(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (value_ >= 0) close(value_);
  }
  int get() const { return value_; }
  void reset(int value) {
    if (value_ >= 0) close(value_);
    value_ = value;
  }

 private:
  int value_;
};

std::int64_t CreationTime(int folder, const char* name, const struct stat& status) {
  struct statx extended {};
  if (statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_BTIME, &extended) == 0 &&
      (extended.stx_mask & STATX_BTIME) && extended.stx_btime.tv_sec > 0)
    return extended.stx_btime.tv_sec;
  return status.st_mtime;
}

bool CopyDescriptor(int from, int to) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(from, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, chunk + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

// Empties the folder open as `folder`: links and files are unlinked, subfolders emptied and
// removed, each opened with O_NOFOLLOW so that no link leads out of the tree.
bool EmptyFolder(int folder) {
  DIR* listing = fdopendir(dup(folder));
  if (!listing) return false;
  std::vector<std::pair<std::string, bool>> entries;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries.emplace_back(name, S_ISDIR(status.st_mode));
  }
  closedir(listing);
  bool removed = true;
  for (const auto& [name, isFolder] : entries) {
    if (isFolder) {
      Descriptor inner(openat(folder, name.c_str(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (inner.get() < 0 || !EmptyFolder(inner.get())) {
        removed = false;
        continue;
      }
    }
    if (unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0) != 0) removed = false;
  }
  return removed;
}

}  // namespace

std::string CurrentFolder() {
  std::error_code error;
  const fs::path path = fs::current_path(error);
  return error ? std::string() : path.string();
}

bool ChangeFolder(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

bool MakeFolder(const std::string& path) { return !path.empty() && mkdir(path.c_str(), 0777) == 0; }

bool MakeFolders(const std::string& path) {
  std::error_code error;
  if (path.empty()) return false;
  fs::create_directories(path, error);
  return !error && fs::is_directory(path, error);
}

bool RemoveTree(const std::string& path) {
  struct stat status {};
  if (path.empty() || lstat(path.c_str(), &status) != 0) return false;
  if (S_ISLNK(status.st_mode)) return unlink(path.c_str()) == 0;
  if (!S_ISDIR(status.st_mode)) return false;
  Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.get() < 0) return false;
  const bool emptied = EmptyFolder(folder.get());
  return emptied && rmdir(path.c_str()) == 0;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path) {
  Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return std::nullopt;
  DIR* listing = fdopendir(dup(folder.get()));
  if (!listing) return std::nullopt;
  std::vector<FolderEntry> entries;
  while (const dirent* found = readdir(listing)) {
    FolderEntry entry;
    entry.name = found->d_name;
    struct stat status {};
    if (fstatat(folder.get(), found->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entry.link = S_ISLNK(status.st_mode);
    entry.regular = S_ISREG(status.st_mode);
    if (entry.link) {
      struct stat target {};
      entry.folder = fstatat(folder.get(), found->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode);
    } else {
      entry.folder = S_ISDIR(status.st_mode);
    }
    entry.size = static_cast<std::uint64_t>(status.st_size);
    entry.modified = status.st_mtime;
    entry.created = CreationTime(folder.get(), found->d_name, status);
    entries.push_back(std::move(entry));
  }
  closedir(listing);
  auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
  std::sort(entries.begin(), entries.end(), [&](const FolderEntry& a, const FolderEntry& b) {
    const int ra = rank(a.name), rb = rank(b.name);
    return ra != rb ? ra < rb : a.name < b.name;
  });
  return entries;
}

std::string LocalTimeText(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  char text[64];
  if (!ctime_r(&time, text)) return {};
  return std::string(text).substr(0, 24);
}

bool PathExists(const std::string& path) {
  struct stat status {};
  return !path.empty() && lstat(path.c_str(), &status) == 0;
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

bool CreateOrEmptyFile(const std::string& path) {
  return FileStream::CreateAlways(path).IsOpen();
}

bool DeleteFile(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
         unlink(path.c_str()) == 0;
}

bool CopyToNewFile(const std::string& source, const std::string& destination) {
  Descriptor from(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (from.get() < 0 || fstat(from.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  Descriptor to(open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     status.st_mode & 0777));
  if (to.get() < 0) return false;
  if (CopyDescriptor(from.get(), to.get())) return true;
  unlink(destination.c_str());  // the half-written copy is ours: the name did not exist
  return false;
}

bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EXDEV) return false;
  return CopyToNewFile(from, to) && unlink(from.c_str()) == 0;
}

std::optional<std::uint8_t> ReadByteAt(const std::string& path, std::uint64_t position) {
  Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  std::uint8_t byte = 0;
  if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  if (pread(file.get(), &byte, 1, static_cast<off_t>(position)) != 1)
    return std::nullopt;
  return byte;
}

bool WriteByteAt(const std::string& path, std::uint64_t position, std::uint8_t value) {
  Descriptor file(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      position >= static_cast<std::uint64_t>(status.st_size))
    return false;
  return pwrite(file.get(), &value, 1, static_cast<off_t>(position)) == 1;
}

std::optional<std::vector<unsigned char>> ReadWholeFile(const std::string& path) {
  FileStream file = FileStream::OpenForReading(path);
  if (!file.IsOpen()) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(file.Size()));
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

int CreateFileBeneath(const std::string& root, const std::vector<std::string>& relative) {
  if (relative.empty()) return -1;
  for (const std::string& part : relative)
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
      return -1;
  Descriptor folder(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (std::size_t i = 0; i + 1 < relative.size() && folder.get() >= 0; ++i) {
    const char* name = relative[i].c_str();
    if (mkdirat(folder.get(), name, 0777) != 0 && errno != EEXIST) return -1;
    folder.reset(openat(folder.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  if (folder.get() < 0) return -1;
  const int file = openat(folder.get(), relative.back().c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                          0666);
  struct stat status {};
  if (file >= 0 && (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(file);
    return -1;
  }
  return file;
}

std::vector<std::string> MountedDrives() {
  std::vector<std::string> drives{"/"};
  FILE* table = setmntent("/proc/self/mounts", "r");
  if (!table) return drives;
  mntent entry {};
  char text[4096];
  while (getmntent_r(table, &entry, text, sizeof text)) {
    const std::string source = entry.mnt_fsname, target = entry.mnt_dir;
    if (source.rfind("/dev/", 0) == 0 &&
        std::find(drives.begin(), drives.end(), target) == drives.end())
      drives.push_back(target);
  }
  endmntent(table);
  return drives;
}

std::string ExecutablePath() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

}  // namespace vanta::sys
