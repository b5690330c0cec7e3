// Media files for loaders (see media_file.h).
#include "engine/shared/media_file.h"

#include <algorithm>
#include <cstring>

namespace vanta::shared {

namespace {
// Room for the longest path the file system takes, whatever length the program's name has.
constexpr std::size_t PathRoom = 4096;
}  // namespace

MediaFile::MediaFile(const CoreData* core, const char* name) : core_(core) {
  const std::size_t length = name ? std::strlen(name) : 0;
  buffer_.assign(std::max(PathRoom, length + 1), '\0');
  if (name) std::memcpy(buffer_.data(), name, length);
  if (!core_) return;
  if (core_->MediaPathService) core_->MediaPathService(buffer_.data(), buffer_.size());
  if (core_->UnscrambleService) core_->UnscrambleService(buffer_.data());
}

MediaFile::~MediaFile() {
  if (core_ && core_->ScrambleService) core_->ScrambleService(buffer_.data());
}

}  // namespace vanta::shared
