// Named shared memory on POSIX shared memory objects ("/<name>" under /dev/shm). Only a regular
// object owned by this user is used: a name someone else created (or that is not a plain shared
// memory object) is refused rather than read or written, and objects are made readable and
// writable by this user alone.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "platform/win/win.h"

namespace vanta::win {
namespace {

constexpr std::size_t kLongestName = 255;

// Slashes would name folders, which shared memory names cannot have.
std::string ObjectName(const std::string& name) {
  std::string object = "/" + name;
  for (std::size_t i = 1; i < object.size(); ++i)
    if (object[i] == '/' || object[i] == '\\') object[i] = '_';
  return object;
}

bool UsableObject(int descriptor, std::size_t size) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid())
    return false;
  if ((status.st_mode & 077) != 0 && fchmod(descriptor, 0600) != 0) return false;
  return static_cast<std::uintmax_t>(status.st_size) >= size ||
         ftruncate(descriptor, static_cast<off_t>(size)) == 0;
}

}  // namespace

bool CreateSharedMemory(const std::string& name, std::size_t size, SharedMemory& block) {
  if (name.empty() || name.size() > kLongestName || name.find('\0') != std::string::npos ||
      size == 0 || size > static_cast<std::size_t>(std::numeric_limits<off_t>::max()))
    return false;
  // shm_open adds O_NOFOLLOW and O_CLOEXEC itself.
  const int descriptor = shm_open(ObjectName(name).c_str(), O_RDWR | O_CREAT, 0600);
  if (descriptor < 0) return false;
  void* data = UsableObject(descriptor, size)
                   ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0)
                   : MAP_FAILED;
  if (data == MAP_FAILED) {
    close(descriptor);
    return false;
  }
  block = {data, size, descriptor, name};
  return true;
}

void ReleaseSharedMemory(SharedMemory& block, bool remove) {
  if (block.data) munmap(block.data, block.size);
  if (block.descriptor >= 0) close(block.descriptor);
  if (remove && !block.name.empty()) shm_unlink(ObjectName(block.name).c_str());
  block = {};
}

}  // namespace vanta::win
