// Media files through libsndfile. Files of more than two channels are heard through their
// first two.
#include <sndfile.h>

#include <vector>

#include "platform/media/decoder.h"

namespace vanta::mediaplayer {

namespace {

class FileDecoder final : public Decoder {
 public:
  FileDecoder(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
  ~FileDecoder() override { sf_close(file_); }

  int Channels() const override { return info_.channels >= 2 ? 2 : 1; }
  int Rate() const override { return info_.samplerate; }

  std::size_t Read(float* out, std::size_t frames) override {
    if (info_.channels <= 2)
      return static_cast<std::size_t>(sf_readf_float(file_, out, static_cast<sf_count_t>(frames)));
    wide_.resize(frames * static_cast<std::size_t>(info_.channels));
    const sf_count_t got = sf_readf_float(file_, wide_.data(), static_cast<sf_count_t>(frames));
    for (sf_count_t i = 0; i < got; ++i) {
      out[2 * i] = wide_[static_cast<std::size_t>(i * info_.channels)];
      out[2 * i + 1] = wide_[static_cast<std::size_t>(i * info_.channels + 1)];
    }
    return static_cast<std::size_t>(got);
  }

  bool Rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }

 private:
  SNDFILE* file_;
  SF_INFO info_;
  std::vector<float> wide_;
};

}  // namespace

std::unique_ptr<Decoder> OpenFileDecoder(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return nullptr;
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(file);
    return nullptr;
  }
  return std::make_unique<FileDecoder>(file, info);
}

}  // namespace vanta::mediaplayer
