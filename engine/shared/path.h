// File names as programs write them: "\" or "/" between folders, and names whose letter case
// need not match the file system's (media made on case-blind systems names files loosely).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vanta::shared {

// The name with every "\" turned into "/".
std::string NormaliseSeparators(std::string_view name);

// The existing path that `path` names, matching each folder and file name case-insensitively
// where no exact match exists; nullopt when there is none.
std::optional<std::string> FindPath(const std::string& path);

// The name with ASCII letters in lower case (names compared without case are kept this way).
std::string LowerCase(std::string_view name);

// True when `name` ends in `ending`, letter case aside.
bool EndsWithNoCase(std::string_view name, std::string_view ending);

// True when `path` names a regular file this process can open for reading.
bool IsReadableFile(const std::string& path);

}  // namespace vanta::shared
