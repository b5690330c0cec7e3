// Sound buffers, voices and the listener on OpenAL.
//
// Handedness: the engine's coordinates are left-handed with +z ahead of the listener; OpenAL's
// are right-handed with -z ahead. Every position and direction crosses over through ToAl, which
// negates z, and nowhere else.
#include "platform/dsound/sound_buffer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/dsound/audio_device.h"

namespace vanta::dsound {

namespace {

Vector3 ToAl(const Vector3& v) { return {v.x, v.y, -v.z}; }

struct ListenerState {
  Vector3 position, front{0, 0, 1}, top{0, 1, 0};
  bool waiting = false;
} listener;

std::vector<Voice*> waitingVoices;

void Unwait(Voice* voice) {
  waitingVoices.erase(std::remove(waitingVoices.begin(), waitingVoices.end(), voice),
                      waitingVoices.end());
}

// The OpenAL format for `channels` channels of 8-bit, 16-bit or float samples; 0 when none.
ALenum FormatFor(int channels, int bits) {
  static const char* const names[] = {"MONO", "STEREO", nullptr, "QUAD", nullptr,
                                      "51CHN", "61CHN", "71CHN"};
  if (channels < 1 || channels > 8 || !names[channels - 1]) return 0;
  std::string name = std::string("AL_FORMAT_") + names[channels - 1];
  if (bits == 32) name += channels <= 2 ? "_FLOAT32" : "32";
  else name += std::to_string(bits);
  const ALenum format = alGetEnumValue(name.c_str());
  return format == -1 ? 0 : format;
}

// 24- and 32-bit integer samples go to the device as floats.
std::vector<float> ToFloat(const std::uint8_t* data, std::size_t size, int bytesPerSample) {
  std::vector<float> out(size / static_cast<std::size_t>(bytesPerSample));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = data + i * static_cast<std::size_t>(bytesPerSample);
    std::uint32_t v = 0;
    for (int b = 0; b < bytesPerSample; ++b) v |= static_cast<std::uint32_t>(p[b]) << (8 * b);
    v <<= 8 * (4 - bytesPerSample);  // sign in the top bit
    out[i] = static_cast<float>(static_cast<std::int32_t>(v) / 2147483648.0);
  }
  return out;
}

}  // namespace

std::shared_ptr<SampleBuffer> SampleBuffer::Create(const PcmLayout& layout,
                                                   const std::uint8_t* data, std::size_t size) {
  if (!DeviceOpen() || layout.blockAlign == 0 || layout.rate == 0) return nullptr;
  const int bytesPerSample = layout.bitsPerSample / 8;
  const bool asFloat = bytesPerSample > 2;
  const ALenum format = FormatFor(layout.channels, asFloat ? 32 : layout.bitsPerSample);
  if (format == 0) return nullptr;
  const std::size_t bytes = size - size % layout.blockAlign;
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  if (asFloat) {
    const std::vector<float> samples = ToFloat(data, bytes, bytesPerSample);
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(float)),
                 static_cast<ALsizei>(layout.rate));
  } else {
    alBufferData(id, format, data, static_cast<ALsizei>(bytes), static_cast<ALsizei>(layout.rate));
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return nullptr;
  }
  return std::shared_ptr<SampleBuffer>(new SampleBuffer(id, layout, bytes));
}

SampleBuffer::~SampleBuffer() {
  if (DeviceOpen()) alDeleteBuffers(1, &id_);
}

Voice::Voice(std::shared_ptr<SampleBuffer> samples, unsigned source, bool threeD)
    : samples_(std::move(samples)),
      source_(source),
      threeD_(threeD),
      frequency_(static_cast<int>(samples_->Layout().rate)) {}

std::unique_ptr<Voice> Voice::Create(std::shared_ptr<SampleBuffer> samples, bool threeD) {
  if (!samples || !DeviceOpen() || (threeD && samples->Layout().channels != 1)) return nullptr;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(samples->Id()));
  std::unique_ptr<Voice> voice(new Voice(std::move(samples), source, threeD));
  if (threeD) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    voice->CommitSpatial();
  } else {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    voice->ApplyPan();
  }
  return voice;
}

Voice::~Voice() {
  Unwait(this);
  if (DeviceOpen()) alDeleteSources(1, &source_);
}

std::unique_ptr<Voice> Voice::Duplicate() const { return Create(samples_, threeD_); }

void Voice::Play(bool looping) {
  alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return;
  if (state != AL_PAUSED) {
    // A stopped source starts again from its beginning: put the cursor back first.
    alSourceRewind(source_);
    alSourcei(source_, AL_SAMPLE_OFFSET,
              static_cast<ALint>(pendingCursor_ / samples_->Layout().blockAlign));
  }
  alSourcePlay(source_);
}

void Voice::Stop() {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(source_);
}

void Voice::SetCursor(std::uint32_t byte) {
  const std::uint32_t align = samples_->Layout().blockAlign;
  const auto end = static_cast<std::uint32_t>(samples_->Bytes());
  byte = std::min(byte - byte % align, end > 0 ? end - align : 0);
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING || state == AL_PAUSED)
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(byte / align));
  else
    pendingCursor_ = byte;
}

std::uint32_t Voice::Cursor() const {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && state != AL_PAUSED) return pendingCursor_;
  ALint frame = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &frame);
  return static_cast<std::uint32_t>(frame) * samples_->Layout().blockAlign;
}

bool Voice::IsPlaying() const {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void Voice::SetVolume(int hundredthsDb) { alSourcef(source_, AL_GAIN, GainOf(hundredthsDb)); }

void Voice::SetPan(int hundredthsDb) {
  if (threeD_) return;
  pan_ = std::clamp(hundredthsDb, -10000, 10000);
  ApplyPan();
}

// OpenAL pans by direction, not by attenuating one side: full pan is a source 90 degrees to
// that side. A stereo voice keeps its channels on their own sides while it is centred.
void Voice::ApplyPan() {
  const float angle = static_cast<float>(pan_) / 10000.0f * std::numbers::pi_v<float> / 2;
  const int channels = samples_->Layout().channels;
  if (channels == 1) {
    alSource3f(source_, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
  } else if (channels == 2) {
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, pan_ == 0 ? AL_TRUE : AL_FALSE);
    const float side = std::numbers::pi_v<float> / 6, limit = std::numbers::pi_v<float> / 2;
    const ALfloat angles[2] = {std::clamp(side - angle, -limit, limit),
                               std::clamp(-side - angle, -limit, limit)};
    alSourcefv(source_, AL_STEREO_ANGLES, angles);
  }
}

void Voice::SetFrequency(int hz) {
  if (hz <= 0) return;
  frequency_ = hz;
  alSourcef(source_, AL_PITCH, static_cast<float>(hz) / static_cast<float>(samples_->Layout().rate));
}

void Voice::SetPosition(const Vector3& position) {
  if (!threeD_) return;
  spatial_.position = position;
  spatial_.waiting = true;
  Unwait(this);
  waitingVoices.push_back(this);
}

void Voice::SetDistances(float minimum, float maximum) {
  if (!threeD_) return;
  spatial_.minimum = minimum;
  spatial_.maximum = maximum;
  spatial_.waiting = true;
  Unwait(this);
  waitingVoices.push_back(this);
}

void Voice::CommitSpatial() {
  const Vector3 p = ToAl(spatial_.position);
  alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
  alSourcef(source_, AL_REFERENCE_DISTANCE, spatial_.minimum);
  alSourcef(source_, AL_MAX_DISTANCE, spatial_.maximum);
  spatial_.waiting = false;
}

void SetListenerPosition(const Vector3& position) {
  listener.position = position;
  listener.waiting = true;
}

void SetListenerOrientation(const Vector3& front, const Vector3& top) {
  listener.front = front;
  listener.top = top;
  listener.waiting = true;
}

void CommitDeferredSettings() {
  if (!DeviceOpen()) return;
  if (listener.waiting) {
    const Vector3 p = ToAl(listener.position), f = ToAl(listener.front), t = ToAl(listener.top);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    const ALfloat orientation[6] = {f.x, f.y, f.z, t.x, t.y, t.z};
    alListenerfv(AL_ORIENTATION, orientation);
    listener.waiting = false;
  }
  for (Voice* voice : waitingVoices) voice->CommitSpatial();
  waitingVoices.clear();
}

}  // namespace vanta::dsound
