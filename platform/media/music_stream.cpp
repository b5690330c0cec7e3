// Streaming music into an OpenAL source.
#include "platform/media/music_stream.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <vector>

#include "platform/dsound/audio_device.h"

namespace vanta::mediaplayer {

namespace {
constexpr std::size_t FramesPerBuffer = 4096;
}  // namespace

MusicStream::MusicStream(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}

std::unique_ptr<MusicStream> MusicStream::Create(std::unique_ptr<Decoder> decoder) {
  if (!decoder || !dsound::DeviceOpen()) return nullptr;
  const ALenum format = alGetEnumValue(decoder->Channels() == 2 ? "AL_FORMAT_STEREO_FLOAT32"
                                                                : "AL_FORMAT_MONO_FLOAT32");
  if (format == 0 || format == -1) return nullptr;
  std::unique_ptr<MusicStream> stream(new MusicStream(std::move(decoder)));
  alGetError();
  alGenSources(1, &stream->source_);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  alGenBuffers(4, stream->buffers_);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &stream->source_);
    return nullptr;
  }
  stream->format_ = format;
  // Music is heard as it was made: centred, its channels on their own sides.
  alSourcei(stream->source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(stream->source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  MusicStream* raw = stream.get();
  stream->pumpId_ = dsound::AddPump([raw] { raw->Pump(); });
  return stream;
}

MusicStream::~MusicStream() {
  dsound::RemovePump(pumpId_);
  if (!dsound::DeviceOpen()) return;
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  alDeleteBuffers(4, buffers_);
}

bool MusicStream::FillBuffer(unsigned buffer) {
  if (decoderAtEnd_) return false;
  std::vector<float> samples(FramesPerBuffer * static_cast<std::size_t>(decoder_->Channels()));
  const std::size_t frames = decoder_->Read(samples.data(), FramesPerBuffer);
  if (frames == 0) {
    decoderAtEnd_ = true;
    return false;
  }
  const auto bytes = frames * static_cast<std::size_t>(decoder_->Channels()) * sizeof(float);
  alBufferData(buffer, format_, samples.data(), static_cast<ALsizei>(bytes), decoder_->Rate());
  return true;
}

void MusicStream::Rewind() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  decoder_->Rewind();
  decoderAtEnd_ = false;
  ended_ = false;
}

void MusicStream::Pump() {
  std::lock_guard lock(mutex_);
  if (mode_ != Mode::Running) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    if (FillBuffer(buffer)) alSourceQueueBuffers(source_, 1, &buffer);
  }
  ALint state = AL_STOPPED, queued = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  if (state == AL_PLAYING) return;
  if (queued > 0) {
    alSourcePlay(source_);  // ran dry before the refill came: go on
  } else {
    mode_ = Mode::Stopped;
    ended_ = true;
    completed_ = true;
  }
}

void MusicStream::Run() {
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::Running) return;
  if (ended_) Rewind();
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  if (queued == 0) {
    for (ALuint buffer : buffers_)
      if (FillBuffer(buffer)) alSourceQueueBuffers(source_, 1, &buffer);
  }
  alSourcePlay(source_);
  mode_ = Mode::Running;
  completed_ = false;
}

void MusicStream::Pause() {
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::Running) alSourcePause(source_);
  mode_ = Mode::Paused;
}

void MusicStream::Stop() {
  std::lock_guard lock(mutex_);
  Rewind();
  mode_ = Mode::Stopped;
  completed_ = false;
}

void MusicStream::SetVolume(int hundredthsDb) {
  std::lock_guard lock(mutex_);
  alSourcef(source_, AL_GAIN, dsound::GainOf(hundredthsDb));
}

void MusicStream::SetRate(double rate) {
  if (!(rate > 0)) return;
  std::lock_guard lock(mutex_);
  alSourcef(source_, AL_PITCH, static_cast<float>(rate));
}

bool MusicStream::TakeCompletion() {
  std::lock_guard lock(mutex_);
  const bool completed = completed_;
  completed_ = false;
  return completed;
}

bool MusicStream::IsRunning() {
  std::lock_guard lock(mutex_);
  return mode_ == Mode::Running;
}

}  // namespace vanta::mediaplayer
