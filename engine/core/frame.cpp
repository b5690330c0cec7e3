// Frames: the message pass, the frame routine with its limiting, the 2D step, the camera passes
// and the present step, and the frame settings.
#include <cstdlib>

#include "engine/core/core_state.h"
#include "engine/core/module_table.h"

namespace vanta {

namespace {

template <typename... Args, typename Hook>
void Call(Hook hook, Args... args) {
  if (hook) hook(args...);
}

void PresentStep() {
  core::FrameSettings& f = core::State().frame;
  const core::DisplayEntries& display = core::Modules().display;
  if (f.sceneOpen) {
    Call(display.EndScene);
    if (f.presentOnSync) Call(display.Present);
  }
  f.sceneOpen = true;
  Call(display.BeginScene);
  Call(core::Modules().frame.SpriteAfterBegin);
}

void DrawCameraPasses(bool skipTwoD) {
  const core::FrameHooks& h = core::Modules().frame;
  CoreData& d = core::Data();
  const std::uint32_t mask = core::State().frame.syncMask;
  const auto bit = [mask](int n) { return (mask >> n) & 1u; };
  const core::ModuleEntries& extension = core::Modules()[ModuleId::ExtensionD];

  d.PrimitiveCount = 0;
  d.DrawCallCount = 0;
  h.CameraPassStart(skipTwoD ? 1 : 0);
  int done = 0;
  do {
    int nextWanted = 1;
    const int n = h.CurrentCamera ? h.CurrentCamera() : -1;
    const int k = n + 1;
    bool drawn = true;
    if (k <= 32) {
      drawn = bit(k <= 1 ? 0 : n);
      nextWanted = static_cast<int>(bit(k % 32));
    }
    if (drawn && k > 0) {
      for (d.RenderPassIndex = 0; d.RenderPassIndex < d.RenderPassCount; ++d.RenderPassIndex) {
        Call(h.ObjectStencilStart);
        Call(h.WorldDraw);
        Call(h.CameraFrame);
        Call(extension.Update);
        Call(h.MatrixEarlyPass);
        Call(h.ObjectUpdateAndDraw);
        Call(h.ParticlesDraw);
        Call(h.ObjectSortedLayer);
        Call(h.ObjectStencilEnd);
        Call(h.MatrixLatePass);
        Call(h.ObjectOverlayLayer);
      }
    }
    done = h.CameraPassEnd ? h.CameraPassEnd(nextWanted) : 1;
  } while (done == 0);
}

}  // namespace

void UpdateMedia() {
  const core::FrameHooks& h = core::Modules().frame;
  Call(h.MusicUpdate);
  Call(h.SoundUpdate);
  Call(h.VideoUpdate);
  Call(h.NetworkUpdate);
}

int ProcessMessages() {
  const int result = PumpMessages();
  UpdateMedia();
  if (core::State().displayRunning && core::State().frame.autoSync) SyncFrame();
  return result;
}

void SyncFrame() {
  core::FrameSettings& f = core::State().frame;
  const core::FrameHooks& h = core::Modules().frame;

  const std::uint32_t now = win::TimeGetTime();
  if (f.minInterval > 0 && now - f.lastSyncTime < f.minInterval) return;
  if (f.waitInterval > 0) {
    while (win::TimeGetTime() - f.lastSyncTime < f.waitInterval)
      if (PumpMessages() == 1) return;
  } else {
    UpdateMedia();
  }
  Call(h.InputFrame);
  f.lastSyncTime = win::TimeGetTime();
  if (!core::State().framesEnabled) return;

  const bool skipTwoD = (f.syncMask & 1u) == 0;
  if (!skipTwoD) {
    Call(h.WorldCollision);
    Call(h.ObjectCollisionResolve);
    Call(h.SpritePrepare);
    if (!f.spritesAfterPresent) Call(h.DrawSprites);
    if (f.twoDOnTop) PresentStep();
    if (f.spritesAfterPresent) Call(h.DrawSprites);
  }
  Call(h.ParticlesAdvance);
  if (h.CameraPassStart) DrawCameraPasses(skipTwoD);
  if (skipTwoD) return;
  if (!f.twoDOnTop) PresentStep();
  Call(h.WorldSamplePositions);
  Call(h.ObjectCollisionRecord);
}

void Sync() {
  SyncFrame();
  PumpMessages();
  UpdateMedia();
  core::State().frame.presentOnSync = true;
}

void FastSync() {
  SyncFrame();
  core::State().frame.presentOnSync = true;
}

void SetManualSync() {
  core::FrameSettings& f = core::State().frame;
  f.autoSync = f.pumpSleep = f.presentOnSync = false;
}

void SetAutoSync() {
  core::FrameSettings& f = core::State().frame;
  f.autoSync = f.pumpSleep = f.presentOnSync = true;
}

void SetPumpSleep(int on) { core::State().frame.pumpSleep = on == 1; }

// A rate of n frames a second waits 900 / n ms between frames; a negative rate drops frames
// that come sooner than |n| ms after the previous one.
void SetSyncRate(int rate) {
  core::FrameSettings& f = core::State().frame;
  f.waitInterval = rate > 0 ? static_cast<std::uint32_t>(900 / rate) : 0;
  f.minInterval = rate < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(rate)) : 0;
}

void SetSyncMask(std::uint32_t mask) { core::State().frame.syncMask = mask; }
void SetTwoDOnTop(int on) { core::State().frame.twoDOnTop = on != 0; }
void SetSpritesAfterPresent(int on) { core::State().frame.spritesAfterPresent = on != 0; }

}  // namespace vanta
