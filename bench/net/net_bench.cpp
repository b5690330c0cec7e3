// Multiplayer messages against plain ENet, two processes on 127.0.0.1 in the same run:
//   round trip of a guaranteed integer message (median and 99th percentile of 10,000), and
//   throughput of guaranteed 100,000-byte memory blocks (500 of them, at most 20 unanswered).
// The peer measured beside the engine is a plain ENet program doing the same exchange. Each
// side runs twice, alternating, each time in fresh processes; every figure and the ratios are
// printed. Goal: round trip at most 1.2 times plain ENet's, throughput at least 0.8 of it.
//
// Every run is bounded: each wait inside a side has a limit (exchange.h), a side's processes end
// with the process that started them, and a run that does not finish in time is stopped and
// reported. The program then ends with status 1.
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/net/exchange.h"

namespace {

using namespace vanta::bench::net;

constexpr auto ServerStart = std::chrono::milliseconds(200);
constexpr auto ServerEndLimit = std::chrono::seconds(10);  // after the client is done
constexpr auto RunLimit = std::chrono::seconds(180);       // one side's whole run

int FreePort() {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = Loopback;
  socklen_t length = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  close(s);
  return ntohs(a.sin_port);
}

// Runs `body` in a child process that is killed should this process end first.
pid_t Spawn(const std::function<void()>& body) {
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child != 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
  body();
  _exit(0);
}

// Waits up to `limit` for a child to end, killing it when it does not; true when it exited
// with status 0.
bool Reap(pid_t child, Clock::duration limit, const std::string& what) {
  const Deadline deadline(limit);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0) return false;
    if (deadline.Passed()) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      std::fprintf(stderr, "net bench: %s did not end in time and was stopped\n", what.c_str());
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// One side's run: its server in a child, its client in a child of that, so that each starts as
// a fresh program does and neither inherits the other's state. The figures, or nothing when the
// run failed (the reason is on standard error).
std::optional<Figures> MeasureFresh(const std::string& side, const std::function<void()>& server,
                                    const std::function<Figures()>& client) {
  int results[2];
  if (pipe(results) != 0) return std::nullopt;
  const pid_t run = Spawn([&] {
    close(results[0]);
    const pid_t serverProcess = Spawn(server);
    std::this_thread::sleep_for(ServerStart);
    const Figures figures = client();
    if (!Reap(serverProcess, ServerEndLimit, side + " server"))
      Fail(side + " server did not end cleanly");
    if (write(results[1], &figures, sizeof figures) != sizeof figures) _exit(1);
  });
  close(results[1]);
  Figures figures;
  pollfd ready{results[0], POLLIN, 0};
  const int waitMs = static_cast<int>(std::chrono::milliseconds(RunLimit).count());
  const bool got = poll(&ready, 1, waitMs) > 0 &&
                   read(results[0], &figures, sizeof figures) == sizeof figures;
  close(results[0]);
  const bool ended = Reap(run, got ? ServerEndLimit : Clock::duration::zero(), side + " run");
  if (got && ended) return figures;
  std::fprintf(stderr, "net bench: the %s run did not complete\n", side.c_str());
  return std::nullopt;
}

void Print(const char* name, const Figures& f) {
  std::printf("%-12s round trip median %8.1f us   p99 %8.1f us   blocks %8.1f MB/s\n", name,
              f.medianUs, f.p99Us, f.megabytesPerSecond);
}

Figures Best(const std::vector<Figures>& runs) {
  Figures b = runs[0];
  for (const Figures& f : runs) {
    b.medianUs = std::min(b.medianUs, f.medianUs);
    b.p99Us = std::min(b.p99Us, f.p99Us);
    b.megabytesPerSecond = std::max(b.megabytesPerSecond, f.megabytesPerSecond);
  }
  return b;
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<Figures> engine, plain;
  for (int round = 0; round < 2; ++round) {
    const int enetPort = FreePort();
    const std::optional<Figures> p = MeasureFresh(
        "plain ENet", [&] { EnetServer(enetPort); }, [&] { return EnetClient(enetPort); });
    if (!p) break;
    plain.push_back(*p);
    Print("plain ENet", *p);
    const int enginePort = FreePort();
    const std::optional<Figures> e = MeasureFresh(
        "engine", [&] { EngineServer(enginePort); }, [&] { return EngineClient(enginePort); });
    if (!e) break;
    engine.push_back(*e);
    Print("engine", *e);
  }
  if (engine.size() < 2 || plain.size() < 2) {
    std::printf("net bench FAILED: a run did not complete (reason above)\n");
    return 1;
  }
  const Figures e = Best(engine), p = Best(plain);
  std::printf("best of each: round trip median ratio %.2f (goal <= 1.2), p99 ratio %.2f, "
              "throughput ratio %.2f (goal >= 0.8)\n",
              e.medianUs / p.medianUs, e.p99Us / p.p99Us, e.megabytesPerSecond / p.megabytesPerSecond);
  return 0;
}
