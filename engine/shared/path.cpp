// Path helpers shared by every loader.
#include "engine/shared/path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <strings.h>

namespace vanta::shared {

namespace fs = std::filesystem;

std::string NormaliseSeparators(std::string_view name) {
  std::string result(name);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

namespace {

std::optional<fs::path> MatchInFolder(const fs::path& folder, const fs::path& part) {
  std::error_code error;
  const fs::path exact = folder / part;
  if (fs::exists(exact, error)) return exact;
  const fs::path searched = folder.empty() ? fs::path(".") : folder;
  for (fs::directory_iterator it(searched, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (strcasecmp(name.c_str(), part.string().c_str()) == 0) return folder / name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::error_code error;
  if (fs::exists(path, error)) return path;
  fs::path found;
  for (const fs::path& part : fs::path(path)) {
    if (part == "/" || part == "." || part == ".." || part.empty()) {
      found /= part;
      continue;
    }
    auto match = MatchInFolder(found, part);
    if (!match) return std::nullopt;
    found = *match;
  }
  return found.string();
}

bool IsReadableFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  return file.good();
}

std::string LowerCase(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWithNoCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace vanta::shared
