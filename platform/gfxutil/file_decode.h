// A picture file from disk or from memory: its bytes read whole, its kind recognised by its first
// bytes (the name only tells .dib from .bmp), and the matching reader run.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/gfxutil/picture.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

// InvalidCall when the file cannot be opened or read, is not a picture this layer reads, or is
// damaged. `infoOnly` fills only `file.info` (and `file.faces`).
gpu::Result DecodePictureFile(const char* path, bool infoOnly, DecodedFile& file);
// The same for a file's bytes already in memory; `name` (may be empty) only tells .dib files.
gpu::Result DecodePictureBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                               bool infoOnly, DecodedFile& file);

// The file format a name's extension asks for when saving (case-insensitive); false when the
// extension is none of ours.
bool FileFormatOfName(const std::string& name, FileFormat& format);

}  // namespace vanta::gfxutil
