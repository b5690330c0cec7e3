// Walking a folder for a pack, and checking the paths read back from one.
#include "engine/file/pack_paths.h"

#include "platform/sys/files.h"

namespace vanta::file {

namespace {

// On disk the path joins names with "/", in the pack with "\": entry "b.txt" under subfolder "a"
// gives path "root/a/b.txt" and pack name "a\b.txt". A folder that cannot be listed adds nothing.
void Walk(const std::string& folder, const std::string& prefix, std::vector<PackedFile>& files) {
  const auto entries = sys::ListFolder(folder);
  if (!entries) return;
  for (const sys::FolderEntry& entry : *entries) {
    if (entry.name == "." || entry.name == ".." || entry.link) continue;
    const std::string path = folder + "/" + entry.name;
    if (entry.folder)
      Walk(path, prefix + entry.name + "\\", files);
    else if (entry.regular)
      files.push_back({path, prefix + entry.name});
  }
}

}  // namespace

std::vector<PackedFile> FilesBeneath(const std::string& folder) {
  std::vector<PackedFile> files;
  // An empty folder name walks the current folder.
  Walk(folder.empty() ? "." : folder, "", files);
  return files;
}

std::optional<std::vector<std::string>> SafeRelativeNames(std::string_view packName) {
  std::vector<std::string> names;
  std::string name;
  // The loop runs one step past the end with a made-up "\", so the last name is checked like the
  // others: "a/b" gives {"a","b"}, while "/a", "a//b" and "a/" give nullopt through an empty name.
  for (std::size_t i = 0; i <= packName.size(); ++i) {
    const char c = i < packName.size() ? packName[i] : '\\';
    if (c != '\\' && c != '/') {
      if (c == ':' || c == '\0') return std::nullopt;
      name.push_back(c);
      continue;
    }
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    names.push_back(std::move(name));
    name.clear();
  }
  return names;
}

}  // namespace vanta::file
