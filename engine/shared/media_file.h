// A media file opened for reading by a loader: the name resolved through the core's media path
// service and unscrambled for the time it is read, scrambled again when the loader lets go.
// The buffer has room for any path, so a long name is never cut into another file's name.
#pragma once

#include <vector>

#include "vanta/core.h"

namespace vanta::shared {

class MediaFile {
 public:
  MediaFile(const CoreData* core, const char* name);
  ~MediaFile();
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  const char* Path() const { return buffer_.data(); }
  bool Named() const { return buffer_[0] != '\0'; }  // false for a null or empty name

 private:
  const CoreData* core_;
  std::vector<char> buffer_;
};

}  // namespace vanta::shared
