// Starting programs and opening documents, without a shell: the program named is started with
// the parameters split into arguments, so no text a program passes can run a further command.
// A document that is not itself a program is handed to xdg-open, the desktop's "open" action.
#include "engine/file/command_line.h"
#include "engine/file/file_state.h"
#include "platform/sys/process.h"
#include "platform/win/win.h"
#include "vanta/file.h"

namespace vanta {

namespace {

// The program's file as given, without quotes around it.
std::string ProgramName(const char* file) {
  std::string name = file::PlainName(file);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  return name;
}

std::vector<std::string> ProgramArguments(const char* file, const char* parameters) {
  std::vector<std::string> arguments{ProgramName(file)};
  for (std::string& argument : file::SplitCommandLine(parameters ? parameters : ""))
    arguments.push_back(std::move(argument));
  return arguments;
}

// Polls the started document until it ends or the program is quitting, keeping messages going.
void WaitForDocument() {
  file::FileState& s = file::State();
  while (s.documentProcess != 0) {
    if (!sys::ProcessRunning(s.documentProcess)) s.documentProcess = 0;
    const PumpServiceFn pump = file::Core().PumpService;
    if (pump && pump() == 1) s.documentProcess = 0;
    if (s.documentProcess != 0) win::SleepMilliseconds(1);
  }
}

int StartDocument(const char* file, const char* parameters, const char* folder) {
  const std::string name = ProgramName(file);
  if (name.empty()) return 0;
  const std::vector<std::string> arguments =
      sys::IsExecutableFile(name) ? ProgramArguments(file, parameters)
                                  : std::vector<std::string>{"xdg-open", name};
  return sys::SpawnProcess(arguments, file::WorkingFolder(folder), false);
}

}  // namespace

int OpenDocument(const char* file, const char* parameters, const char* folder) {
  file::State().documentProcess = 0;
  return StartDocument(file, parameters, folder) != 0 ? 1 : 0;
}

int OpenDocument(const char* file, const char* parameters, const char* folder, int wait) {
  file::State().documentProcess = StartDocument(file, parameters, folder);
  const int started = file::State().documentProcess != 0 ? 1 : 0;
  if (wait == 1) WaitForDocument();
  return started;
}

int StartProgram(const char* file, const char* parameters, const char* folder) {
  return StartProgram(file, parameters, folder, 0);
}

int StartProgram(const char* file, const char* parameters, const char* folder, int priority) {
  if (!file || !*file) return 0;
  return sys::SpawnProcess(ProgramArguments(file, parameters), file::WorkingFolder(folder),
                           priority == 1);
}

void CloseProgramWindows(int processId) { sys::CloseProcessWindows(processId); }

int ProgramRunning(int processId) { return sys::ProcessRunning(processId) ? 1 : 0; }

}  // namespace vanta
