// WAV files written by sox in every encoding it offers load with the samples sox itself decodes
// from them; damaged files are refused with 3002 or cut to what they really hold.
#include <cstring>

#include "engine/shared/media_data.h"
#include "engine/sound/memory_exchange.h"
#include "tests/sound/sound_fixture.h"

namespace vanta::test {
namespace {

// One sox output setting per instance; name also becomes the test's name in the instantiation
// below.
struct Encoding {
  const char* name;
  const char* options;  // sox output options
  int rate;
  int channels;
};

// The sound's samples as 16-bit values, whatever width it holds them in.
std::vector<int> SamplesOf(const media::SoundFormat& f, const std::vector<std::uint8_t>& data) {
  std::vector<int> out;
  const std::size_t width = f.bitsPerSample / 8u;
  // Steps one whole sample at a time and drops a trailing partial sample.
  for (std::size_t at = 0; at + width <= data.size(); at += width) {
    if (width == 1) {
      // 8-bit WAV samples are unsigned around 128: 0 maps to -32768 and 255 to 127 × 256 = 32512.
      out.push_back((data[at] - 128) * 256);
    } else {
      // The two most significant bytes of a little-endian sample.
      out.push_back(static_cast<std::int16_t>(data[at + width - 2] | data[at + width - 1] << 8));
    }
  }
  return out;
}

// Reads sox's raw output as little-endian signed 16-bit pairs; an odd trailing byte is ignored.
std::vector<int> Int16sOf(const std::vector<std::uint8_t>& raw) {
  std::vector<int> out;
  for (std::size_t at = 0; at + 1 < raw.size(); at += 2)
    out.push_back(static_cast<std::int16_t>(raw[at] | raw[at + 1] << 8));
  return out;
}

// Fills format and copies the sound's bytes between a call with 1 and a call with 0, so the
// returned vector holds its own copy.
std::vector<std::uint8_t> SoundBytes(int id, media::SoundFormat& format) {
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  sound::GetSoundData(id, format, buffer, size, 1);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  sound::GetSoundData(id, format, buffer, size, 0);
  return bytes;
}

class WaveEncodingTest : public SoundTest, public ::testing::WithParamInterface<Encoding> {};

TEST_P(WaveEncodingTest, LoadsTheSamplesSoxDecodes) {
  const Encoding& e = GetParam();
  const std::string shape = "-n -r " + std::to_string(e.rate) + " -c " +
                            std::to_string(e.channels);
  // A 0.25 s sweep mixed with a 440 Hz tone at volume 0.6, loud enough for the peak check at the
  // end.
  const std::string file = files.Sox(shape + " " + e.options, "encoded.wav",
                                     "synth 0.25 sine 300-900 sine 440 vol 0.6");
  // sox decodes its own file to raw signed 16-bit with -D, so no dither is added and the two
  // decodings can agree within 1.
  const std::string reference =
      files.Sox("'" + file + "' -D -t raw -e signed -b 16", "reference.raw");

  LoadSound(file.c_str(), 1);
  ASSERT_EQ(slot, 0);
  media::SoundFormat format;
  const std::vector<std::uint8_t> data = SoundBytes(1, format);
  // Whatever encoding the file used, the loaded sound is described as PCM (format tag 1), and its
  // block size is the channel count times the bytes per sample.
  EXPECT_EQ(format.formatTag, 1);
  EXPECT_EQ(format.channels, e.channels);
  EXPECT_EQ(format.samplesPerSecond, static_cast<std::uint32_t>(e.rate));
  EXPECT_EQ(format.blockAlign, e.channels * format.bitsPerSample / 8);

  const std::vector<int> ours = SamplesOf(format, data);
  const std::vector<int> sox = Int16sOf(Workspace::Read(reference));
  // Block encodings decode whole blocks: a few more samples than the count sox honours.
  ASSERT_GE(ours.size(), sox.size());
  // At most 320 extra samples per channel are allowed beyond what sox reports.
  EXPECT_LE(ours.size() - sox.size(), 320u * e.channels);
  int worst = 0;
  // Only the samples sox also produced are compared; worst is the largest absolute difference, in
  // 16-bit steps.
  for (std::size_t i = 0; i < sox.size(); ++i) worst = std::max(worst, std::abs(ours[i] - sox[i]));
  EXPECT_LE(worst, 1);
  int peak = 0;
  for (int v : sox) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 10000) << "the fixture holds no signal";
}

INSTANTIATE_TEST_SUITE_P(
    SoxEncodings, WaveEncodingTest,
    ::testing::Values(Encoding{"pcm8", "-e unsigned -b 8", 22050, 1},
                      Encoding{"pcm16stereo", "-e signed -b 16", 44100, 2},
                      Encoding{"pcm24", "-e signed -b 24", 22050, 1},
                      Encoding{"pcm32", "-e signed -b 32", 11025, 2},
                      Encoding{"float", "-e floating-point -b 32", 22050, 1},
                      Encoding{"imaAdpcm", "-e ima-adpcm", 22050, 1},
                      Encoding{"msAdpcm", "-e ms-adpcm", 22050, 2},
                      Encoding{"muLaw", "-e u-law", 8000, 1},
                      Encoding{"aLaw", "-e a-law", 8000, 1},
                      Encoding{"gsm", "-e gsm-full-rate", 8000, 1},
                      Encoding{"fourChannels", "-e signed -b 16", 22050, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A 16-bit mono WAV of `frames` frames built by hand, with `between` chunks after "fmt ".
struct HandMadeWave {
  // A 16-byte PCM fmt body in the standard WAVE layout: tag at offset 0, channels at 2, rate at 4,
  // byte rate at 8, block align at 12, bits at 14. The Damage cases overwrite these offsets by
  // index.
  std::vector<std::uint8_t> fmt = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0};
  std::vector<std::uint8_t> between;
  std::vector<std::uint8_t> samples;
  // Any value other than this sentinel is written as the data chunk's declared size, so the size
  // can be made to disagree with the bytes present.
  std::uint32_t declaredData = 0xFFFFFFFF;  // the true size unless set

  // Little-endian, least significant byte first, as RIFF sizes are stored.
  static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // The declared size is written as given, so it may disagree with body. An odd-length body gets a
  // zero pad byte that the declared size does not count.
  static void Chunk(std::vector<std::uint8_t>& out, const char* id,
                    const std::vector<std::uint8_t>& body, std::uint32_t declared) {
    out.insert(out.end(), id, id + 4);
    Put32(out, declared);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
  }
  // The RIFF size is known only after the form type and every chunk are assembled, so body is
  // built first and prefixed afterwards. form lets a case write a type other than WAVE.
  std::vector<std::uint8_t> Bytes(const char* form = "WAVE") const {
    std::vector<std::uint8_t> body(form, form + 4);
    Chunk(body, "fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    body.insert(body.end(), between.begin(), between.end());
    Chunk(body, "data", samples,
          declaredData == 0xFFFFFFFF ? static_cast<std::uint32_t>(samples.size()) : declaredData);
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
};

// Each frame has low byte i × 7 and high byte i, so for fewer than 256 frames no two frames are
// equal and misplaced bytes show up in the comparison. 100 frames give 200 bytes, the size the
// loading cases expect.
HandMadeWave Ramp(int frames) {
  HandMadeWave wave;
  for (int i = 0; i < frames; ++i) {
    wave.samples.push_back(static_cast<std::uint8_t>(i * 7));
    wave.samples.push_back(static_cast<std::uint8_t>(i));
  }
  return wave;
}

// apply damages a fresh 100-frame ramp; error is the number expected in slot (0 for a load), and
// size counts the bytes kept when it loads.
struct Damage {
  const char* name;
  void (*apply)(HandMadeWave&);
  const char* form;
  int error;
  std::size_t size;  // bytes of samples held when it loads
};

class DamagedWaveTest : public SoundTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedWaveTest, IsRefusedOrCutToWhatItHolds) {
  const Damage& d = GetParam();
  HandMadeWave wave = Ramp(100);
  d.apply(wave);
  files.Write("damaged.wav", wave.Bytes(d.form));
  LoadSound(files.Path("damaged.wav").c_str(), 1);
  EXPECT_EQ(slot, d.error);
  // A refused load must leave no sound 1 behind.
  EXPECT_EQ(sound::State().sounds.Contains(1), d.error == 0);
  if (d.error != 0) return;
  media::SoundFormat format;
  const std::vector<std::uint8_t> data = SoundBytes(1, format);
  ASSERT_EQ(data.size(), d.size);
  // The bytes kept are the leading bytes of what was written. For partialBlock, 201 bytes are
  // written and the odd last one is dropped, leaving 200.
  EXPECT_TRUE(std::equal(data.begin(), data.end(), wave.samples.begin()));
}

// The junk chunk declares 3 bytes and carries a pad byte, which must be skipped. Data sizes past
// the end of the file are cut to the 200 bytes present. Refusals cover a wrong form type, a short
// or inconsistent fmt chunk, and empty data.
INSTANTIATE_TEST_SUITE_P(
    Headers, DamagedWaveTest,
    ::testing::Values(
        Damage{"intact", [](HandMadeWave&) {}, "WAVE", 0, 200},
        Damage{"oddChunkBeforeData",
               [](HandMadeWave& w) { w.between = {'j', 'u', 'n', 'k', 3, 0, 0, 0, 9, 9, 9, 0}; },
               "WAVE", 0, 200},
        Damage{"dataLongerThanFile", [](HandMadeWave& w) { w.declaredData = 100000; }, "WAVE", 0,
               200},
        Damage{"streamedSize", [](HandMadeWave& w) { w.declaredData = 0xFFFFFFF0; }, "WAVE", 0,
               200},
        Damage{"partialBlock", [](HandMadeWave& w) { w.samples.push_back(1); }, "WAVE", 0, 200},
        Damage{"notWave", [](HandMadeWave&) {}, "AVI ", 3002, 0},
        Damage{"shortFormat", [](HandMadeWave& w) { w.fmt.resize(14); }, "WAVE", 3002, 0},
        Damage{"blockAlignZero", [](HandMadeWave& w) { w.fmt[12] = 0; }, "WAVE", 3002, 0},
        Damage{"noChannels", [](HandMadeWave& w) { w.fmt[2] = 0; }, "WAVE", 3002, 0},
        Damage{"rateZero",
               [](HandMadeWave& w) { std::fill(w.fmt.begin() + 4, w.fmt.begin() + 8, 0); },
               "WAVE", 3002, 0},
        Damage{"alignNotChannelsTimesBytes", [](HandMadeWave& w) { w.fmt[12] = 3; }, "WAVE",
               3002, 0},
        Damage{"extraSizePastChunk",
               [](HandMadeWave& w) {
                 w.fmt[0] = 0x11;  // IMA ADPCM
                 // The extra-size field says 40 more bytes follow, but the fmt chunk ends right
                 // after it.
                 w.fmt.insert(w.fmt.end(), {40, 0});
               },
               "WAVE", 3002, 0},
        Damage{"noSamples", [](HandMadeWave& w) { w.samples.clear(); }, "WAVE", 3002, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, NamesThatCannotBeLoaded) {
  HandMadeWave wave = Ramp(10);
  files.Write("sound.OGG", wave.Bytes());
  // A 300-character file name, refused like a missing file.
  const std::string tooLong = files.Path(std::string(300, 'a') + ".wav");
  for (const std::string& name : {std::string(), files.Path("missing.wav"),
                                  files.Path("sound.OGG"), tooLong}) {
    ExpectError(3002, [&] { LoadSound(name.c_str(), 1); });
    EXPECT_EQ(SoundExists(1), 0) << name;
  }
  ExpectError(3002, [] { LoadSound(nullptr, 1); });
}

TEST_F(SoundTest, LoadErrorsForNumbers) {
  const std::string file = files.Sox("-n -r 22050 -c 2 -b 16", "stereo.wav", "synth 0.1 sine 440");
  // Sound numbers run from 1 to 22000000: 0 and 22000001 raise 3001, while 22000000 loads without
  // error.
  ExpectError(3001, [&] { LoadSound(file.c_str(), 0); });
  ExpectError(3001, [&] { LoadSound(file.c_str(), 22000001); });
  ExpectError(0, [&] { LoadSound(file.c_str(), 22000000); });
  // Loading into a number that is already used raises 3003.
  ExpectError(3003, [&] { LoadSound(file.c_str(), 22000000); });
  // A 3D sound must be mono.
  ExpectError(3002, [&] { Load3DSound(file.c_str(), 5); });
  EXPECT_EQ(SoundExists(5), 0);
}

}  // namespace
}  // namespace vanta::test
