// Exact reads on the numbered files' streams.
#include "engine/file/stream_values.h"

namespace vanta::file {

bool ReadExactly(OpenFile& file, void* data, std::size_t count) {
  if (file.stream.Read(data, count) == count) return true;
  file.atEnd = true;
  return false;
}

}  // namespace vanta::file
