// The shared OpenAL device and context, the loopback renderer and the stream pump thread.
#include "platform/dsound/audio_device.h"

#include "platform/dsound/quiet_libraries.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace vanta::dsound {

namespace {

constexpr auto PumpInterval = std::chrono::milliseconds(20);
constexpr int LoopbackSlice = 256;  // frames mixed between two pump rounds

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int users = 0;
  bool loopbackWanted = false;
};

DeviceState state;

std::mutex pumpMutex;
std::map<int, Pump> pumps;
int nextPumpId = 1;

std::mutex threadMutex;
std::condition_variable threadWake;
bool threadStop = false;
std::thread pumpThread;

void RunPumps() {
  std::lock_guard lock(pumpMutex);
  for (auto& [id, pump] : pumps) pump();
}

void PumpLoop() {
  std::unique_lock lock(threadMutex);
  while (!threadStop) {
    lock.unlock();
    RunPumps();
    lock.lock();
    threadWake.wait_for(lock, PumpInterval, [] { return threadStop; });
  }
}

void StartPumpThread() {
  threadStop = false;
  pumpThread = std::thread(PumpLoop);
}

void StopPumpThread() {
  if (!pumpThread.joinable()) return;
  {
    std::lock_guard lock(threadMutex);
    threadStop = true;
  }
  threadWake.notify_all();
  pumpThread.join();
}

bool OpenLoopback() {
  state.device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!state.device) return false;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,            MixFrequency,
                               ALC_HRTF_SOFT,            ALC_FALSE,
                               0};
  state.context = alcCreateContext(state.device, attributes);
  state.loopback = true;
  return state.context != nullptr;
}

bool OpenDefault() {
  state.device = alcOpenDevice(nullptr);
  if (!state.device) return false;
  const ALCint attributes[] = {ALC_FREQUENCY, MixFrequency, 0};
  state.context = alcCreateContext(state.device, attributes);
  state.loopback = false;
  return state.context != nullptr;
}

void CloseDevice() {
  StopPumpThread();
  alcMakeContextCurrent(nullptr);
  if (state.context) alcDestroyContext(state.context);
  if (state.device) alcCloseDevice(state.device);
  state.context = nullptr;
  state.device = nullptr;
}

}  // namespace

bool AcquireDevice() {
  if (state.users > 0) {
    ++state.users;
    return true;
  }
  QuietAudioLibraries();
  const bool opened = state.loopbackWanted ? OpenLoopback() : OpenDefault();
  if (!opened || !alcMakeContextCurrent(state.context)) {
    CloseDevice();
    return false;
  }
  // The distance law of the 3D sounds: full level up to the minimum distance, then falling
  // with 1/distance, held at the maximum distance.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  if (!state.loopback) StartPumpThread();
  state.users = 1;
  return true;
}

void ReleaseDevice() {
  if (state.users == 0 || --state.users > 0) return;
  CloseDevice();
}

bool DeviceOpen() { return state.users > 0; }

float GainOf(int hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0f;
  return static_cast<float>(std::pow(10.0, std::min(hundredthsDb, 0) / 2000.0));
}

void UseLoopbackDevice(bool on) { state.loopbackWanted = on; }

bool RenderLoopback(float* out, int frames) {
  if (state.users == 0 || !state.loopback) return false;
  while (frames > 0) {
    const int slice = frames < LoopbackSlice ? frames : LoopbackSlice;
    RunPumps();
    alcRenderSamplesSOFT(state.device, out, slice);
    out += slice * 2;
    frames -= slice;
  }
  return true;
}

int AddPump(Pump pump) {
  std::lock_guard lock(pumpMutex);
  const int id = nextPumpId++;
  pumps.emplace(id, std::move(pump));
  return id;
}

void RemovePump(int id) {
  std::lock_guard lock(pumpMutex);
  pumps.erase(id);
}

}  // namespace vanta::dsound
