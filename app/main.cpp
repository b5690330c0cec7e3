// Entry point: store the command line, start the engine, run the demo and return 0. The engine
// is not closed: the process ends here.
#include <string>

#include "quillet.h"

namespace {
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}
}  // namespace

int main(int argc, char** argv) {
  static const std::string commandLine = JoinArguments(argc, argv);
  quillet::CommandLine = commandLine.c_str();
  quillet::StartApplication();
  quillet::DrawDemo();
  return 0;
}
