// A renderer that draws in a child process of its own, one frame per request, so that two
// renderers compared in one run each start as a fresh program does. Run one after the other in
// the same process, the later one inherits the allocator state the earlier one left (glibc's
// mmap threshold grows as large blocks are freed), which changes how often its per-frame buffers
// fault in fresh pages, and with it the figure.
//
// The parent must not have opened SDL or GL before forking.
#pragma once

#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <utility>

namespace vanta::bench {

// Fixes glibc's mmap and trim thresholds, so that a renderer that frees and allocates large
// buffers every frame (llvmpipe's draw module does, per draw) takes them from the heap instead
// of faulting in fresh pages each time; how often that happens otherwise depends on what the
// process freed before, which differs between renderers. Call in the child, before opening.
inline void PinAllocator() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

class FrameChild {
 public:
  // A frame function told whether to wait until GL has drawn the frame (by reading a pixel back).
  using WaitingFrame = std::function<void(bool wait)>;

  // `open` runs in the child and returns the function that draws one frame, or an empty
  // function when the renderer cannot be opened.
  explicit FrameChild(const std::function<std::function<void()>()>& open)
      : FrameChild(std::function<WaitingFrame()>([&open]() -> WaitingFrame {
          std::function<void()> draw = open();
          if (!draw) return {};
          return [draw](bool) { draw(); };
        })) {}

  explicit FrameChild(const std::function<WaitingFrame()>& open) {
    int requests[2], replies[2];
    if (pipe(requests) != 0) return;
    if (pipe(replies) != 0) {
      CloseBoth(requests);
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      close(requests[1]);
      close(replies[0]);
      Serve(open, requests[0], replies[1]);
    }
    close(requests[0]);
    close(replies[1]);
    toChild_ = requests[1];
    fromChild_ = replies[0];
    if (child_ < 0) return;
    char answer = 0;
    ready_ = read(fromChild_, &answer, 1) == 1 && answer == kReady;
  }

  ~FrameChild() {
    if (toChild_ >= 0) close(toChild_);  // end of input: the child exits
    if (fromChild_ >= 0) close(fromChild_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }

  FrameChild(const FrameChild&) = delete;
  FrameChild& operator=(const FrameChild&) = delete;

  bool Ready() const { return ready_; }

  // Draws one frame in the child and waits until the frame function returns; with `waitForGl`
  // a waiting frame function also waits until GL has drawn it. False when the child has gone.
  bool DrawFrame(bool waitForGl = false) {
    char message = waitForGl ? kDrawAndWait : kDraw;
    return write(toChild_, &message, 1) == 1 && read(fromChild_, &message, 1) == 1 &&
           message == kDrawn;
  }

  // Processor time the child has used so far, all its threads (GL's included); 0 when unknown.
  double CpuSeconds() const {
    clockid_t clock;
    timespec used{};
    if (child_ <= 0 || clock_getcpuclockid(child_, &clock) != 0 || clock_gettime(clock, &used) != 0)
      return 0.0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
  }

 private:
  static constexpr char kReady = 'r', kFailed = 'f', kDraw = 'd', kDrawAndWait = 'w',
                        kDrawn = 'D';

  static void CloseBoth(int (&ends)[2]) {
    close(ends[0]);
    close(ends[1]);
  }

  [[noreturn]] static void Serve(const std::function<WaitingFrame()>& open, int input, int output) {
    const WaitingFrame drawFrame = open();
    char message = drawFrame ? kReady : kFailed;
    if (write(output, &message, 1) == 1 && drawFrame) {
      while (read(input, &message, 1) == 1 && (message == kDraw || message == kDrawAndWait)) {
        drawFrame(message == kDrawAndWait);
        message = kDrawn;
        if (write(output, &message, 1) != 1) break;
      }
    }
    _exit(0);
  }

  pid_t child_ = -1;
  int toChild_ = -1, fromChild_ = -1;
  bool ready_ = false;
};

}  // namespace vanta::bench
