// Running the other programs of a test.
#include "tests/multiplayer/peer_process.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// Declared here so the child can be handed a copy of this program's own environment, with the
// test's extra entries after it.
extern char** environ;

namespace vanta::test {

namespace {

using Clock = std::chrono::steady_clock;

// Builds the null-terminated array of pointers that posix_spawn expects. The pointers point into
// `texts`, and the temporary vectors made at the spawn call live until that call returns.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

PeerProcess::PeerProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp;
  for (char** e = environ; *e; ++e) envp.emplace_back(*e);
  envp.insert(envp.end(), environment.begin(), environment.end());
  int pipeEnds[2];
  // If the pipe fails, pid_ and output_ stay -1. Kill, the destructor, ReadAvailable and Wait then
  // do nothing, and WaitForLine returns "" once its time is up.
  if (pipe(pipeEnds) != 0) return;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The child's standard output becomes the pipe's write end. The child closes its copy of the
  // read end, so only this program reads.
  posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
  // When the spawn fails, output_ is still set at the end. Reads on it then see end of file,
  // because the parent's write end is closed below.
  if (posix_spawn(&pid_, program.c_str(), &files, nullptr, Pointers(argv).data(),
                  Pointers(envp).data()) != 0)
    pid_ = -1;
  posix_spawn_file_actions_destroy(&files);
  // Closing the parent's write end lets read return 0 (end of file) once the child has exited,
  // instead of waiting forever.
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
}

PeerProcess::~PeerProcess() {
  Kill();
  if (output_ >= 0) close(output_);
}

void PeerProcess::Kill() {
  // A pid_ of -1 means the child never started or was already reaped.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Reaping the killed child keeps it from staying a zombie.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void PeerProcess::ReadAvailable(int waitMs) {
  pollfd waiting{output_, POLLIN, 0};
  char buffer[4096];
  // Only the first poll waits up to waitMs; later rounds use 0, so this drains what is already
  // buffered without waiting again.
  for (; output_ >= 0 && poll(&waiting, 1, waitMs) > 0; waitMs = 0) {
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) break;
    partial_.append(buffer, static_cast<std::size_t>(got));
  }
  // Splits off complete lines. Text after the last newline stays in partial_ until more arrives.
  // taken_ grows in step with lines_.
  for (auto end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
    lines_.push_back(partial_.substr(0, end));
    taken_.push_back(false);
    partial_.erase(0, end + 1);
  }
}

std::string PeerProcess::WaitForLine(const std::string& prefix, int timeoutMs,
                                     const std::function<void()>& meanwhile) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    // Scans from the start every time, so a line skipped for one prefix can still match another.
    // taken_ makes sure each line is returned once.
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (!taken_[i] && lines_[i].rfind(prefix, 0) == 0) {
        taken_[i] = true;
        return lines_[i];
      }
    // With a timeoutMs of 0, only the lines already read are checked, with no new read.
    if (Clock::now() >= end) return "";
    meanwhile();
    // Each pass waits at most 2 ms for output, so `meanwhile` runs about every 2 ms.
    ReadAvailable(2);
  }
}

int PeerProcess::Wait(int timeoutMs, const std::function<void()>& meanwhile) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pid_ > 0 && Clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // Collects output still in the pipe after the exit.
      ReadAvailable(0);
      // A death by signal also gives -1.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    meanwhile();
    ReadAvailable(2);
  }
  return -1;
}

// Binding to port 0 lets the kernel choose a free port, which getsockname reads back. The socket
// is then closed, so another program could take the port first.
int FreeUdpPort() {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

}  // namespace vanta::test
