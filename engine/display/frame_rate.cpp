// ScreenFrameRate: frames counted at scene begins, averaged over at least a second.
#include "engine/display/frame_rate.h"

#include "platform/win/win.h"
#include "vanta/display.h"

namespace vanta {

namespace {
struct FrameRate {
  bool frameBegun = false;
  bool started = false;
  double start = 0;
  int frames = 0;
  float rate = 0;
} counter;
}  // namespace

namespace display {
void NoteFrameBegun() { counter.frameBegun = true; }
}  // namespace display

float ScreenFrameRate() {
  if (!counter.frameBegun) return counter.rate;
  const double now = win::HighResolutionSeconds();
  if (!counter.started) {
    counter.started = true;
    counter.start = now;
  }
  ++counter.frames;
  if (now - counter.start > 1.0) {
    counter.rate = static_cast<float>(counter.frames / (now - counter.start));
    counter.frames = 0;
    counter.start = now;
  }
  counter.frameBegun = false;
  return counter.rate;
}

}  // namespace vanta
