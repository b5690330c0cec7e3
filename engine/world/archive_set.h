// The level archives the world module has registered, each once, in the order a later archive
// overrides an earlier one: the archives of a folder register in sorted name order (a folder
// listing has no order of its own on Linux), and a member is looked up from the last archive to
// the first. Member names compare without case.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfxutil/zip_archive.h"

namespace vanta::world {

class ArchiveSet {
 public:
  // Opens and registers the archive at `path` unless it is already; false when it cannot be
  // read as an archive.
  bool Register(const std::string& path);
  // Registers the other ".pk3" archives of the folder `path` lies in, in sorted name order;
  // those that cannot be read are left out.
  void RegisterFolderOf(const std::string& path);
  void Clear();

  std::size_t Count() const { return archives_.size(); }
  // The bytes of member `name` (exact name, without case) of the latest archive that has it.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;
  // The bytes of the first level (".bsp") member of the archive registered from `path` whose
  // name contains `part` (without case), else of the first member whose name does.
  std::optional<std::vector<std::uint8_t>> ReadContaining(const std::string& path, std::string_view part) const;
  // Calls `visit(bytes)` for every member whose name ends in `ending`, latest archive first.
  void ForEachEndingIn(std::string_view ending,
                       const std::function<void(const std::vector<std::uint8_t>&)>& visit) const;

 private:
  struct Entry {
    std::string path;
    gfxutil::ZipArchive archive;
    std::unordered_map<std::string, std::size_t> byName;  // lower-case name → entry index
  };
  std::vector<Entry> archives_;
};

}  // namespace vanta::world
