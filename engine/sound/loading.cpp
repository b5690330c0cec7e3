// Loading, cloning and deleting sounds.
#include <fstream>
#include <iterator>

#include "engine/shared/media_file.h"
#include "engine/shared/path.h"
#include "engine/sound/module.h"
#include "platform/dsound/pcm_conversion.h"
#include "vanta/sound.h"

namespace vanta {

namespace sound {

namespace {

// Checkpoints the core record receives as a load proceeds.
enum LoadStep {
  LoadStarted = 15001, RecordAdded = 15002, FileOpened = 15003, FormatRead = 15004,
  Converted = 15005, BufferMade = 15006, BufferFilled = 15007, LoadDone = 15008
};

void Checkpoint(int code) {
  if (State().core) State().core->CheckpointCode = code;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

std::shared_ptr<SoundSamples> DecodeSamples(const std::uint8_t* bytes, std::size_t size,
                                            bool threeD) {
  const std::optional<dsound::WaveFile> wave = dsound::ReadWaveFile(bytes, size);
  if (!wave || (threeD && wave->format.channels != 1)) return nullptr;
  Checkpoint(FormatRead);
  auto samples = std::make_shared<SoundSamples>();
  if (wave->format.formatTag == dsound::FormatPcm) {
    samples->format = wave->format;
    samples->data.assign(bytes + wave->dataOffset, bytes + wave->dataOffset + wave->dataSize);
  } else {
    std::optional<dsound::PcmSound> pcm = dsound::ConvertToPcm(bytes, size);
    if (!pcm) return nullptr;
    samples->format = std::move(pcm->format);
    samples->data = std::move(pcm->data);
    Checkpoint(Converted);
  }
  if (samples->data.empty()) return nullptr;
  const dsound::WaveFormat& f = samples->format;
  samples->buffer = dsound::SampleBuffer::Create(
      {f.channels, f.samplesPerSecond, f.bitsPerSample, f.blockAlign}, samples->data.data(),
      samples->data.size());
  if (!samples->buffer) return nullptr;
  Checkpoint(BufferFilled);
  return samples;
}

void Load(const char* fileName, int id, bool threeD) {
  SoundState& state = State();
  if (!state.initialised) return;
  Checkpoint(LoadStarted);
  if (!InRange(id)) {
    RaiseError(3001);
    return;
  }
  if (state.sounds.Contains(id)) {
    RaiseError(3003);
    return;
  }
  std::optional<std::vector<std::uint8_t>> bytes;
  {
    const shared::MediaFile file(state.core, fileName);
    if (!file.Named() || shared::EndsWithNoCase(file.Path(), ".ogg")) {
      RaiseError(3002);
      return;
    }
    bytes = ReadWholeFile(file.Path());
  }
  Checkpoint(FileOpened);
  if (!bytes || !LoadFromBytes(id, bytes->data(), bytes->size(), threeD)) RaiseError(3002);
}

}  // namespace

bool LoadFromBytes(int id, const std::uint8_t* bytes, std::size_t size, bool threeD) {
  std::shared_ptr<SoundSamples> samples = DecodeSamples(bytes, size, threeD);
  if (!samples) return false;
  auto record = std::make_unique<SoundRecord>();
  record->voice = dsound::Voice::Create(samples->buffer, threeD);
  if (!record->voice) return false;
  Checkpoint(BufferMade);
  record->samples = std::move(samples);
  record->is3D = threeD;
  State().sounds.Add(id, std::move(record));
  Checkpoint(LoadDone);
  return true;
}

}  // namespace sound

void LoadSound(const char* fileName, int id) { sound::Load(fileName, id, false); }

void Load3DSound(const char* fileName, int id) { sound::Load(fileName, id, true); }

void CloneSound(int newId, int sourceId) {
  sound::SoundState& state = sound::State();
  if (!state.initialised) return;
  if (!sound::InRange(newId)) {
    RaiseError(3001);
    return;
  }
  const sound::SoundRecord* source = sound::FindForCommand(sourceId);
  if (!source) return;
  if (state.sounds.Contains(newId)) {
    RaiseError(3003);
    return;
  }
  auto clone = std::make_unique<sound::SoundRecord>();
  clone->voice = source->voice->Duplicate();
  if (!clone->voice) {
    RaiseError(3021);
    return;
  }
  clone->samples = source->samples;
  clone->duplicate = true;
  clone->is3D = source->is3D;
  state.sounds.Add(newId, std::move(clone));
}

void DeleteSound(int id) {
  if (!sound::State().initialised || !sound::FindForCommand(id)) return;
  sound::DropSound(id);
}

}  // namespace vanta
