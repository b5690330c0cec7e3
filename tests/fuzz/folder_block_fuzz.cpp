// libFuzzer target for FolderBlock streams: each input is unpacked into a fresh target folder
// inside a fresh parent; afterwards the parent must hold nothing but the target, and every file
// beneath the target must be a plain file or folder (no pack can make a link).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "tests/fuzz/scratch_file.h"
#include "vanta/file.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const fs::path& Parent() {
  static const fs::path parent = [] {
    char pattern[] = "/tmp/vanta-fuzz-XXXXXX";
    return fs::path(mkdtemp(pattern));
  }();
  return parent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vanta::fuzz::ScratchFile pack;
  const fs::path parent = Parent(), target = parent / "target";
  fs::remove_all(target);
  pack.Write(data, size);
  vanta::OpenFileForReading(1, pack.Path());
  vanta::ReadFolderBlock(1, target.c_str());
  vanta::CloseFileNumber(1);

  for (const auto& entry : fs::directory_iterator(parent)) Require(entry.path() == target);
  for (const auto& entry : fs::recursive_directory_iterator(target))
    Require(!entry.is_symlink() && (entry.is_regular_file() || entry.is_directory()));
  return 0;
}
