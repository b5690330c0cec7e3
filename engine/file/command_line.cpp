// Command-line splitting and the working folder of started programs.
#include "engine/file/command_line.h"

#include "engine/file/file_state.h"
#include "platform/sys/files.h"

namespace vanta::file {

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::string argument;
  bool inArgument = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(std::move(argument));
      argument.clear();
      inArgument = false;
      continue;
    }
    inArgument = true;
    if (c == '\\') {
      std::size_t slashes = 0;
      while (i < line.size() && line[i] == '\\') ++slashes, ++i;
      if (i < line.size() && line[i] == '"') {
        argument.append(slashes / 2, '\\');
        if (slashes % 2) argument.push_back('"');
        else quoted = !quoted;
      } else {
        argument.append(slashes, '\\');
        --i;
      }
    } else if (c == '"') {
      quoted = !quoted;
    } else {
      argument.push_back(c);
    }
  }
  if (inArgument) arguments.push_back(std::move(argument));
  return arguments;
}

std::string WorkingFolder(const char* folder) {
  const std::string plain = PlainName(folder);
  if (plain.empty() || plain.front() == '/') return plain;
  return sys::CurrentFolder() + "/" + plain;
}

}  // namespace vanta::file
