// Processes on POSIX: posix_spawnp, waitpid for our own children and /proc for the others.
#include "platform/sys/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>

extern char** environ;

namespace vanta::sys {

namespace {

std::set<pid_t>& Children() {
  static auto& children = *new std::set<pid_t>;
  return children;
}

void ReapEndedChildren() {
  for (auto it = Children().begin(); it != Children().end();) {
    const pid_t ended = waitpid(*it, nullptr, WNOHANG);
    it = ended == *it || (ended < 0 && errno == ECHILD) ? Children().erase(it) : std::next(it);
  }
}

// A process that is not ours: alive when it exists and is not a zombie.
bool OtherProcessRunning(pid_t processId) {
  if (kill(processId, 0) != 0 && errno != EPERM) return false;
  std::ifstream status("/proc/" + std::to_string(processId) + "/stat");
  std::string line;
  if (!std::getline(status, line)) return false;
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

}  // namespace

int SpawnProcess(const std::vector<std::string>& arguments, const std::string& folder,
                 bool raisedPriority) {
  ReapEndedChildren();
  if (arguments.empty() || arguments[0].empty()) return 0;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t processId = 0;
  const int failed = posix_spawnp(&processId, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return 0;
  Children().insert(processId);
  if (raisedPriority) setpriority(PRIO_PROCESS, static_cast<id_t>(processId), -5);
  return processId;
}

bool ProcessRunning(int processId) {
  if (processId <= 0) return false;
  if (Children().count(processId)) {
    const pid_t ended = waitpid(processId, nullptr, WNOHANG);
    if (ended == 0) return true;
    Children().erase(processId);
    return false;
  }
  return OtherProcessRunning(processId);
}

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

}  // namespace vanta::sys
