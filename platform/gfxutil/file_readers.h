// The readers of each picture file kind. Each fills `file.info` from the header and, unless
// `infoOnly`, the pictures; each answers false for a file it cannot read (short, hostile or of a
// kind it does not handle), having allocated nothing in proportion to what the header claims
// before checking it against the bytes there are.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gfxutil/picture.h"

namespace vanta::gfxutil {

bool ReadBmp(std::span<const std::uint8_t> bytes, bool infoOnly, DecodedFile& file);
bool ReadDds(std::span<const std::uint8_t> bytes, bool infoOnly, DecodedFile& file);
// JPEG, PNG, TGA and PPM through stb_image.
bool ReadWithStb(std::span<const std::uint8_t> bytes, FileFormat kind, bool infoOnly,
                 DecodedFile& file);

}  // namespace vanta::gfxutil
