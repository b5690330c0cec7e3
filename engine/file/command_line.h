// Splitting a command line into a program's arguments without a shell, by the quoting rules
// programs written for other systems expect: blanks separate arguments; "..." groups; 2n
// backslashes before a quote give n backslashes and the quote groups, 2n+1 give n and a literal
// quote; other backslashes are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vanta::file {

std::vector<std::string> SplitCommandLine(std::string_view line);

// Where a started program runs: "" (the current folder) for an empty text, an absolute path as
// it is, otherwise the text beneath the current folder.
std::string WorkingFolder(const char* folder);

}  // namespace vanta::file
