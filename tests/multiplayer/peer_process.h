// A second program run beside a test: started with its arguments and extra environment, its
// standard output read line by line, killed when the test is done with it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vanta::test {

class PeerProcess {
 public:
  PeerProcess(const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment = {});
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;
  ~PeerProcess();  // kills it when it still runs

  // Waits for the first line not yet returned that starts with `prefix`, calling `meanwhile` between reads so that the
  // test's own session keeps running; the whole line, or "" after timeoutMs.
  std::string WaitForLine(const std::string& prefix, int timeoutMs,
                          const std::function<void()>& meanwhile = [] {});
  // Waits for the program to end; its exit status, or -1 when it did not end in time.
  int Wait(int timeoutMs, const std::function<void()>& meanwhile = [] {});
  void Kill();
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void ReadAvailable(int waitMs);

  pid_t pid_ = -1;
  int output_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
  std::vector<bool> taken_;  // lines a wait has returned
};

// A UDP port on 127.0.0.1 that was free a moment ago.
int FreeUdpPort();

}  // namespace vanta::test
