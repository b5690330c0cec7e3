// libFuzzer target for the .cur reader. The first input byte picks the size asked for; the rest
// is the file. Every decoded cursor must have the size asked for (its own when none is asked),
// one pixel for each place and its hotspot inside, and a file of one image must decode at any
// size exactly when it decodes at its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/win/cursor_file.h"

namespace {

using vanta::win::CursorImage;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void RequireWellFormed(const std::optional<CursorImage>& image, int width, int height) {
  if (!image) return;
  Require(image->width >= 1 && image->height >= 1);
  if (width > 0 && height > 0) Require(image->width == width && image->height == height);
  Require(image->pixels.size() == static_cast<std::size_t>(image->width) * image->height);
  Require(image->hotspotX >= 0 && image->hotspotX < image->width);
  Require(image->hotspotY >= 0 && image->hotspotY < image->height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr int sizes[] = {0, 1, 7, 16, 32, 33, 64, 1024};
  const int width = sizes[data[0] % 8], height = sizes[data[0] / 8 % 8];
  const std::span<const std::uint8_t> file(data + 1, size - 1);

  const auto own = vanta::win::DecodeCursorFile(file, 0, 0);
  RequireWellFormed(own, 0, 0);
  const auto asked = vanta::win::DecodeCursorFile(file, width, height);
  RequireWellFormed(asked, width, height);
  const bool oneImage = file.size() >= 6 && file[4] == 1 && file[5] == 0;
  if (oneImage) Require(own.has_value() == asked.has_value());
  if (own && asked && own->width == width && own->height == height)
    Require(own->pixels == asked->pixels);
  return 0;
}
