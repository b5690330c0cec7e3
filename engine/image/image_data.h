// The image pair of the media data services (memory blocks exchange pixels through them).
#pragma once

#include <cstddef>

namespace vanta::image {

// mode 1: a new buffer with the picture's rows back to back (size 1 and no buffer when the
// pixels cannot be locked); any other mode frees `buffer`.
void GetImageData(int id, int& width, int& height, int& depth, unsigned char*& buffer,
                  std::size_t& size, int mode);
// Makes (or remakes, when the size or depth differ) image `id` at depth 16 or 32 from rows of
// width x depth/8 bytes; nothing when `size` is short of that or the depth is another.
void SetImageData(int id, int width, int height, int depth, const unsigned char* data,
                  std::size_t size);

}  // namespace vanta::image
