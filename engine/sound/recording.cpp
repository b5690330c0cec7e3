// Recording: 22 050 Hz 16-bit mono from the audio input, up to a given length, kept as a WAV
// in the module's private folder until the program saves it somewhere or the module ends.
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/shared/path.h"
#include "engine/sound/module.h"
#include "engine/sound/temp_folder.h"
#include "platform/dsound/capture.h"
#include "vanta/sound.h"

namespace vanta {

namespace sound {

namespace {

// Records 16-bit mono audio at 22 050 Hz, one session at a time, held in `active`. RecordSound
// opens the capture and sets its byte limit. PollRecording and RecordingFull drain and test it.
// StopRecordingSound wraps the bytes as a WAV, writes it to the sound's recording path and loads
// it into that slot. SaveSound then copies the written file.
constexpr int RecordingRate = 22050;
constexpr std::uint16_t RecordingBlock = 2;  // 16-bit mono

struct Recording {
  int id = 0;
  // Example: 2000 ms gives 44 100 frames, so 88 200 bytes; a zero or negative duration gives 0,
  // which RecordingFull reports as full at once.
  std::size_t limit = 0;  // bytes
  std::unique_ptr<dsound::Capture> capture;
};

std::optional<Recording> active;

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, so this returns false.
  return static_cast<bool>(file.flush());
}

}  // namespace

void PollRecording() {
  if (active) active->capture->Collect(active->limit);
}

void EndRecordingSession() { active.reset(); }

bool RecordingFull() { return active && active->capture->Bytes().size() >= active->limit; }

}  // namespace sound

void RecordSound(int id, int durationMs) {
  sound::SoundState& state = sound::State();
  if (!state.initialised) return;
  if (!sound::InRange(id)) {
    RaiseError(3001);
    return;
  }
  // The old sound and any running session end first, so a failed Open leaves the slot empty.
  sound::DropSound(id);
  sound::EndRecordingSession();
  std::unique_ptr<dsound::Capture> capture = dsound::Capture::Open(sound::RecordingRate, 1);
  if (!capture) return;
  const std::size_t frames =
      static_cast<std::size_t>(std::max(durationMs, 0)) * sound::RecordingRate / 1000;
  sound::active = sound::Recording{id, frames * sound::RecordingBlock, std::move(capture)};
}

void StopRecordingSound() {
  if (!sound::State().initialised || !sound::active) return;
  // A last poll gathers late bytes, and they are copied out before EndRecordingSession destroys
  // the capture.
  sound::PollRecording();
  const int id = sound::active->id;
  const std::vector<std::uint8_t> samples = sound::active->capture->Bytes();
  sound::EndRecordingSession();
  dsound::WaveFormat format;
  format.formatTag = dsound::FormatPcm;
  format.channels = 1;
  format.samplesPerSecond = sound::RecordingRate;
  format.blockAlign = sound::RecordingBlock;
  format.averageBytesPerSecond = sound::RecordingRate * sound::RecordingBlock;
  format.bitsPerSample = 16;
  const std::vector<std::uint8_t> file =
      dsound::WriteWaveFile(format, samples.data(), samples.size());
  const std::string path = sound::RecordingPath(id);
  // Without a folder or after a failed write, nothing is loaded.
  if (path.empty() || !sound::WriteFile(path, file)) return;
  sound::DropSound(id);
  if (!sound::LoadFromBytes(id, file.data(), file.size(), false)) return;
  // SaveSound copies only when this flag is set.
  sound::State().sounds.Find(id)->recorded = true;
}

void SaveSound(int id, const char* fileName) {
  if (!sound::State().initialised) return;
  sound::SoundRecord* s = sound::FindForCommand(id);
  if (!s) return;
  const std::string kept = sound::RecordingPath(id);
  std::error_code error;
  // A set flag whose file has gone is cleared here.
  if (!s->recorded || !std::filesystem::is_regular_file(kept, error)) {
    s->recorded = false;
    RaiseError(3008);
    return;
  }
  // A destination that cannot be written keeps the recording for another try.
  if (!fileName || !*fileName ||
      !std::filesystem::copy_file(kept, shared::NormaliseSeparators(fileName),
                                  std::filesystem::copy_options::overwrite_existing, error))
    RaiseError(3008);
}

}  // namespace vanta
