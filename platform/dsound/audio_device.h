// The one audio output the sound and music modules share: an OpenAL device and context opened
// on first use and closed when the last user lets it go.
//
// Two kinds of device: the system's default output, or (for tests) a loopback device that mixes
// only when asked, into memory, so what was heard can be checked sample by sample. Streams that
// need refilling register a pump: a worker thread calls the pumps while a real device plays, and
// RenderLoopback calls them before every slice it mixes, so streaming is exact in tests too.
#pragma once

#include <functional>

namespace vanta::dsound {

inline constexpr int MixFrequency = 22050;  // samples per second of the mix

bool AcquireDevice();  // opens the device on first use; false when there is no audio output
void ReleaseDevice();  // closes it when the last user releases it
bool DeviceOpen();

// The gain of an attenuation in hundredths of a decibel: 0 is 1, -10000 and below are 0,
// anything above 0 is held at 1.
float GainOf(int hundredthsDb);

// Makes the next device opened a loopback device (stereo, 32-bit float, MixFrequency).
void UseLoopbackDevice(bool on);
// Mixes `frames` frames of stereo float (left, right interleaved) into `out`; false without a
// loopback device.
bool RenderLoopback(float* out, int frames);

// Registers a function that refills a stream; the result identifies it for RemovePump. Once
// RemovePump returns, the function is not running and will not run again.
using Pump = std::function<void()>;
int AddPump(Pump pump);
void RemovePump(int id);

}  // namespace vanta::dsound
