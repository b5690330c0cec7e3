// Audio CD tracks: 2 352-byte sectors of 588 stereo 16-bit frames at 44 100 Hz.
#include "platform/media/cd_drive.h"

#include <cdio/cdio.h>

#include <cstdint>
#include <cstdlib>

namespace vanta::mediaplayer {

namespace {

constexpr int FramesPerSector = 588;

CdIo_t* Disc(void* disc) { return static_cast<CdIo_t*>(disc); }

class CdDecoder final : public Decoder {
 public:
  CdDecoder(CdIo_t* disc, lsn_t first, lsn_t end) : disc_(disc), first_(first), end_(end), at_(first) {}
  int Channels() const override { return 2; }
  int Rate() const override { return 44100; }

  std::size_t Read(float* out, std::size_t frames) override {
    std::size_t done = 0;
    while (done < frames) {
      if (used_ == FramesPerSector) {
        if (at_ >= end_ || cdio_read_audio_sectors(disc_, sector_, at_, 1) != DRIVER_OP_SUCCESS)
          break;
        ++at_;
        used_ = 0;
      }
      for (; used_ < FramesPerSector && done < frames; ++used_, ++done) {
        for (int c = 0; c < 2; ++c) {
          const std::uint8_t* p = sector_ + 4 * used_ + 2 * c;
          out[2 * done + c] = static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
        }
      }
    }
    return done;
  }

  bool Rewind() override {
    at_ = first_;
    used_ = FramesPerSector;
    return true;
  }

 private:
  CdIo_t* disc_;
  lsn_t first_, end_, at_;
  std::uint8_t sector_[CDIO_CD_FRAMESIZE_RAW] = {};
  int used_ = FramesPerSector;
};

}  // namespace

std::unique_ptr<CdDrive> CdDrive::Open() {
  const char* image = std::getenv("VANTA_CD_IMAGE");
  CdIo_t* disc = image && *image ? cdio_open(image, DRIVER_BINCUE) : cdio_open(nullptr, DRIVER_DEVICE);
  if (!disc) return nullptr;
  return std::unique_ptr<CdDrive>(new CdDrive(disc));
}

CdDrive::~CdDrive() { cdio_destroy(Disc(disc_)); }

int CdDrive::TrackCount() const {
  const track_t count = cdio_get_num_tracks(Disc(disc_));
  return count == CDIO_INVALID_TRACK ? 0 : count;
}

std::unique_ptr<Decoder> CdDrive::Tracks(int first, int end) {
  CdIo_t* disc = Disc(disc_);
  const int count = TrackCount();
  const int firstNumber = cdio_get_first_track_num(disc);
  if (first < firstNumber || first >= firstNumber + count) return nullptr;
  if (cdio_get_track_format(disc, static_cast<track_t>(first)) != TRACK_FORMAT_AUDIO) return nullptr;
  const lsn_t start = cdio_get_track_lsn(disc, static_cast<track_t>(first));
  const lsn_t stop = end < firstNumber + count
                         ? cdio_get_track_lsn(disc, static_cast<track_t>(end))
                         : cdio_get_track_lsn(disc, CDIO_CDROM_LEADOUT_TRACK);
  if (start == CDIO_INVALID_LSN || stop == CDIO_INVALID_LSN || stop <= start) return nullptr;
  return std::make_unique<CdDecoder>(disc, start, stop);
}

}  // namespace vanta::mediaplayer
