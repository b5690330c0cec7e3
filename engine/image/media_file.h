// A media file opened for reading by a loader: the name resolved through the core's media path
// service and unscrambled for the time it is read, scrambled again afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vanta/core.h"

namespace vanta::image {

class MediaFile {
 public:
  MediaFile(const CoreData* core, const char* name);
  ~MediaFile();
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  const char* Path() const { return buffer_.data(); }

 private:
  const CoreData* core_;
  std::vector<char> buffer_;
};

// True when `name` ends in `ending`, letter case aside.
bool EndsWithNoCase(std::string_view name, std::string_view ending);

}  // namespace vanta::image
