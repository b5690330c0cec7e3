// Settings (.ini) files: "[Section]" lines followed by "key=value" lines, read the way the
// engine's programs expect: section and key names compared without regard to case, blanks
// around names and values ignored, lines starting with ';' ignored.
#pragma once

#include <string>

namespace vanta::win {

// The value of `key` in `section` of `file`, at most `limit` characters; `fallback` when the
// file, the section or the key is missing.
std::string ReadSettingsString(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& fallback,
                               std::size_t limit);

}  // namespace vanta::win
