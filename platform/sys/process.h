// Programs started without a shell, and whether a process still runs. Children this process
// started are reaped as soon as they are seen to have ended, so none is left behind as a zombie.
#pragma once

#include <string>
#include <vector>

namespace vanta::sys {

// Starts arguments[0] (looked up on PATH when it holds no "/") with the arguments, in `folder`
// when it is not empty; raised priority is asked for and ignored when the system refuses it.
// The process id, or 0.
int SpawnProcess(const std::vector<std::string>& arguments, const std::string& folder,
                 bool raisedPriority);
bool ProcessRunning(int processId);
bool IsExecutableFile(const std::string& path);

// Asks every top-level window of the process to close (X11, when a display is reachable);
// nothing happens otherwise.
void CloseProcessWindows(int processId);

}  // namespace vanta::sys
