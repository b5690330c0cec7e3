// Registering level archives and finding their members.
#include "engine/world/archive_set.h"

#include <algorithm>
#include <filesystem>

#include "engine/shared/path.h"
#include "platform/sys/mapped_file.h"

namespace vanta::world {
namespace {

// Key for telling archives apart, so two spellings of one file register once; when
// weakly_canonical fails, the path as given becomes the key.
std::string Canonical(const std::string& path) {
  std::error_code error;
  const auto canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

bool ArchiveSet::Register(const std::string& path) {
  const std::string key = Canonical(path);
  // An archive that is already registered counts as success and keeps its place, so registering it
  // again does not move it later in the override order.
  if (std::any_of(archives_.begin(), archives_.end(), [&](const Entry& e) { return e.path == key; }))
    return true;
  auto file = sys::MappedFile::Open(path);
  if (!file) return false;
  // The span is taken before the mapping is moved into the archive, which then owns the memory the
  // span points into.
  const auto bytes = file->Bytes();
  auto archive = gfxutil::ZipArchive::Open(std::move(file), bytes);
  if (!archive) return false;
  Entry& entry = archives_.emplace_back(Entry{key, std::move(*archive), {}});
  const auto& members = entry.archive.Entries();
  // emplace keeps the first index when two member names differ only in case, so Read finds the
  // earlier of them.
  for (std::size_t i = 0; i < members.size(); ++i) entry.byName.emplace(shared::LowerCase(members[i].name), i);
  return true;
}

void ArchiveSet::RegisterFolderOf(const std::string& path) {
  std::vector<std::string> found;
  std::error_code error;
  const auto folder = std::filesystem::path(path).parent_path();
  // When the folder cannot be listed, the error code is set and the loop sees no items; the suffix
  // test ignores case.
  for (const auto& item : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error))
    if (shared::EndsWithNoCase(item.path().filename().string(), ".pk3")) found.push_back(item.path().string());
  // Sorting by full path fixes the override order: with a.pk3 and b.pk3, b registers later and
  // wins lookups; archives that fail to open are skipped.
  std::sort(found.begin(), found.end());
  for (const std::string& other : found) Register(other);
}

void ArchiveSet::Clear() { archives_.clear(); }

std::optional<std::vector<std::uint8_t>> ArchiveSet::Read(std::string_view name) const {
  const std::string key = shared::LowerCase(name);
  // Archives are searched latest first; when one has the name but its read fails, the search goes
  // on to earlier archives.
  for (auto entry = archives_.rbegin(); entry != archives_.rend(); ++entry) {
    const auto found = entry->byName.find(key);
    if (found == entry->byName.end()) continue;
    if (auto bytes = entry->archive.Read(entry->archive.Entries()[found->second])) return bytes;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ArchiveSet::ReadContaining(const std::string& path,
                                                                    std::string_view part) const {
  // Only the archive registered under the same canonical key is searched; a path that is not
  // registered gives nullopt.
  const std::string key = Canonical(path);
  for (const Entry& entry : archives_)
    if (entry.path == key) {
      // A level's picture is usually named like the level and listed before it.
      const gfxutil::ZipEntry* member = nullptr;
      for (const gfxutil::ZipEntry& m : entry.archive.Entries())
        if (shared::EndsWithNoCase(m.name, ".bsp") && shared::LowerCase(m.name).find(shared::LowerCase(part)) != std::string::npos) {
          member = &m;
          break;
        }
      if (!member) member = entry.archive.FindContaining(part);
      return member ? entry.archive.Read(*member) : std::nullopt;
    }
  return std::nullopt;
}

void ArchiveSet::ForEachEndingIn(
    std::string_view ending, const std::function<void(const std::vector<std::uint8_t>&)>& visit) const {
  // Archives are visited latest first and members in each archive's own order; a member whose read
  // fails is skipped.
  for (auto entry = archives_.rbegin(); entry != archives_.rend(); ++entry)
    for (const gfxutil::ZipEntry& member : entry->archive.Entries())
      if (shared::EndsWithNoCase(member.name, ending))
        if (auto bytes = entry->archive.Read(member)) visit(*bytes);
}

}  // namespace vanta::world
