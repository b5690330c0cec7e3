// Bitmaps, images, sounds and meshes to and from memory blocks, through the media modules' data
// services. A block's header is checked against the block's size before any of its data is
// handed on: the sizes are computed in 64 bits, and a header that does not describe the bytes
// behind it is refused with the media's "missing" number.
#include <cstring>
#include <limits>

#include "engine/memory/block_table.h"
#include "engine/memory/errors.h"
#include "engine/shared/media_data.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"
#include "vanta/memory.h"

namespace vanta {

namespace {

namespace error = memory::error;

constexpr std::uint32_t PixelHeader = 12, SoundHeader = 28, MeshHeader = 12;

// One unsigned comparison, so 0 (where not allowed) and negative numbers fail too.
bool NumberWithin(int number, int lowest, std::uint32_t highest) {
  const auto offset = static_cast<std::uint32_t>(number) - static_cast<std::uint32_t>(lowest);
  return offset <= highest - static_cast<std::uint32_t>(lowest);
}

bool Available(bool present) {
  if (!present) RaiseError(error::NotAvailable);
  return present;
}

struct MediaRange {
  int lowest;
  std::uint32_t highest;
  int error;
};
constexpr MediaRange Bitmaps{0, 21'999'999, error::BitmapOutOfRange};
constexpr MediaRange Images{1, 22'000'000, error::ImageOutOfRange};
constexpr MediaRange Sounds{1, 21'999'999, error::SoundOutOfRange};
constexpr MediaRange Meshes{1, 21'999'999, error::MeshOutOfRange};

bool InMediaRange(int id, const MediaRange& range) {
  const bool within = NumberWithin(id, range.lowest, range.highest);
  if (!within) RaiseError(range.error);
  return within;
}

// The checks of a conversion into block n, in order: the block number, the media number, and
// that the media module is there.
bool IntoBlockChecks(int block, int id, const MediaRange& range, bool present) {
  if (!memory::InRange(block)) {
    RaiseError(error::BlockOutOfRange);
    return false;
  }
  return InMediaRange(id, range) && Available(present);
}

// The checks of a conversion out of block n: the media number, the block, the media module.
bool FromBlockChecks(int id, const MediaRange& range, int block, bool present) {
  return InMediaRange(id, range) && memory::ExistingBlock(block) && Available(present);
}

// Replaces block n with the header values followed by `size` bytes of data.
void StoreBlock(int block, const std::uint32_t* header, std::size_t headerCount,
                const unsigned char* data, std::size_t size) {
  memory::Block& entry = memory::Entry(block);
  memory::Release(entry);
  const std::uint64_t total = headerCount * 4 + static_cast<std::uint64_t>(size);
  if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    RaiseError(error::CannotAllocate);
    return;
  }
  if (!memory::Allocate(entry, static_cast<std::int32_t>(total))) return;
  for (std::size_t i = 0; i < headerCount; ++i)
    for (int b = 0; b < 4; ++b)
      entry.data[i * 4 + b] = static_cast<unsigned char>(header[i] >> (8 * b));
  if (size) std::memcpy(entry.data + headerCount * 4, data, size);
}

// The block's header values, when the block exists (5101, 5103) and holds at least the header;
// a shorter block raises `shortNumber`.
const memory::Block* HeaderOf(int block, std::uint32_t headerBytes, std::uint32_t* values,
                              int shortNumber) {
  const memory::Block* entry = memory::ExistingBlock(block);
  if (!entry) return nullptr;
  if (static_cast<std::uint32_t>(entry->size) < headerBytes) {
    RaiseError(shortNumber);
    return nullptr;
  }
  for (std::uint32_t i = 0; i < headerBytes / 4; ++i) {
    values[i] = 0;
    for (int b = 0; b < 4; ++b) values[i] |= std::uint32_t(entry->data[i * 4 + b]) << (8 * b);
  }
  return entry;
}

bool Fits(const memory::Block& block, std::uint32_t header, std::uint64_t bytes) {
  return header + bytes <= static_cast<std::uint64_t>(block.size);
}

// Pixel blocks: width and height above 0, a whole number of bytes per pixel up to 4, and the
// rows inside the block.
void PixelsFromBlock(media::SetPixelData set, int id, int block, int missing) {
  std::uint32_t h[3];
  const memory::Block* entry = HeaderOf(block, PixelHeader, h, missing);
  if (!entry) return;
  const std::uint32_t width = h[0], height = h[1], depth = h[2];
  const std::uint64_t bytes = std::uint64_t(width) * height * (depth / 8);
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || depth % 8 ||
      depth == 0 || depth > 32 || !Fits(*entry, PixelHeader, bytes)) {
    RaiseError(missing);
    return;
  }
  set(id, static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth),
      entry->data + PixelHeader, static_cast<std::size_t>(bytes));
}

void BlockFromPixels(media::GetPixelData get, int block, int id, bool screen, int missing,
                     int unlockable) {
  int width = 0, height = 0, depth = 0;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  get(id, width, height, depth, buffer, size, 1);
  if (!buffer && !screen) {
    RaiseError(size == 1 && unlockable ? unlockable : missing);
    return;
  }
  if (!buffer) width = height = depth = 0, size = 0;
  const std::uint32_t header[3] = {static_cast<std::uint32_t>(width),
                                   static_cast<std::uint32_t>(height),
                                   static_cast<std::uint32_t>(depth)};
  StoreBlock(block, header, 3, buffer, size);
  if (buffer) get(id, width, height, depth, buffer, size, 0);
}

}  // namespace

void MakeMemoryBlockFromBitmap(int block, int bitmap) {
  const media::GetPixelData get = media::Services().getBitmapData;
  if (IntoBlockChecks(block, bitmap, Bitmaps, get != nullptr))
    BlockFromPixels(get, block, bitmap, bitmap == 0, error::BitmapMissing, 0);
}

void MakeBitmapFromMemoryBlock(int bitmap, int block) {
  const media::SetPixelData set = media::Services().setBitmapData;
  if (FromBlockChecks(bitmap, Bitmaps, block, set != nullptr))
    PixelsFromBlock(set, bitmap, block, error::BitmapMissing);
}

void MakeMemoryBlockFromImage(int block, int image) {
  const media::GetPixelData get = media::Services().getImageData;
  if (IntoBlockChecks(block, image, Images, get != nullptr))
    BlockFromPixels(get, block, image, false, error::ImageMissing, error::ImageNotLockable);
}

void MakeImageFromMemoryBlock(int image, int block) {
  const media::SetPixelData set = media::Services().setImageData;
  if (FromBlockChecks(image, Images, block, set != nullptr))
    PixelsFromBlock(set, image, block, error::ImageMissing);
}

void MakeMemoryBlockFromSound(int block, int sound) {
  const media::GetSoundData get = media::Services().getSoundData;
  if (!IntoBlockChecks(block, sound, Sounds, get != nullptr)) return;
  media::SoundFormat format;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  get(sound, format, buffer, size, 1);
  if (!buffer) {
    RaiseError(error::SoundMissing);
    return;
  }
  const std::uint32_t header[7] = {format.formatTag,  format.channels,
                                   format.samplesPerSecond, format.averageBytesPerSecond,
                                   format.blockAlign, format.bitsPerSample, format.extraSize};
  StoreBlock(block, header, 7, buffer, size);
  get(sound, format, buffer, size, 0);
}

// The format must describe whole frames of whole bytes, so that no later step divides by zero
// or reads half a frame: channels and bits above 0, the alignment and rate they imply.
void MakeSoundFromMemoryBlock(int sound, int block) {
  const media::SetSoundData set = media::Services().setSoundData;
  std::uint32_t h[7];
  if (!FromBlockChecks(sound, Sounds, block, set != nullptr)) return;
  const memory::Block* entry = HeaderOf(block, SoundHeader, h, error::SoundMissing);
  if (!entry) return;
  const std::uint64_t frame = std::uint64_t(h[1]) * (h[5] / 8);
  const std::uint64_t dataSize = static_cast<std::uint64_t>(entry->size) - SoundHeader;
  const bool sound16 = h[0] <= 0xFFFF && h[1] <= 0xFFFF && h[4] <= 0xFFFF && h[5] <= 0xFFFF &&
                       h[6] <= 0xFFFF;
  if (!sound16 || h[1] == 0 || h[5] == 0 || h[5] % 8 || h[2] == 0 || h[4] != frame ||
      h[3] != std::uint64_t(h[2]) * frame || dataSize % frame) {
    RaiseError(error::SoundMissing);
    return;
  }
  media::SoundFormat format;
  format.formatTag = static_cast<std::uint16_t>(h[0]);
  format.channels = static_cast<std::uint16_t>(h[1]);
  format.samplesPerSecond = h[2];
  format.averageBytesPerSecond = h[3];
  format.blockAlign = static_cast<std::uint16_t>(h[4]);
  format.bitsPerSample = static_cast<std::uint16_t>(h[5]);
  format.extraSize = static_cast<std::uint16_t>(h[6]);
  set(sound, format, entry->data + SoundHeader, static_cast<std::size_t>(dataSize));
}

void MakeMemoryBlockFromMesh(int block, int mesh) {
  const media::GetMeshData get = media::Services().getMeshData;
  if (!IntoBlockChecks(block, mesh, Meshes, get != nullptr)) return;
  std::uint32_t formatCode = 0, stride = 0, count = 0;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  get(mesh, formatCode, stride, count, buffer, size, 1);
  if (!buffer) {
    RaiseError(error::MeshMissing);
    return;
  }
  const std::uint32_t header[3] = {formatCode, stride, count};
  StoreBlock(block, header, 3, buffer, size);
  get(mesh, formatCode, stride, count, buffer, size, 0);
}

// The vertex size must be the one the format code gives, and the vertices whole triangles
// inside the block.
void MakeMeshFromMemoryBlock(int mesh, int block) {
  const media::SetMeshData set = media::Services().setMeshData;
  std::uint32_t h[3];
  if (!FromBlockChecks(mesh, Meshes, block, set != nullptr)) return;
  const memory::Block* entry = HeaderOf(block, MeshHeader, h, error::MeshMissing);
  if (!entry) return;
  const std::uint32_t formatCode = h[0], stride = h[1], count = h[2];
  if (stride == 0 || stride != gpu::FvfStride(formatCode) || count == 0 || count % 3 ||
      !Fits(*entry, MeshHeader, std::uint64_t(count) * stride)) {
    RaiseError(error::MeshMissing);
    return;
  }
  set(mesh, formatCode, stride, entry->data + MeshHeader, count);
}

void ChangeMeshFromMemoryBlock(int mesh, int block) { MakeMeshFromMemoryBlock(mesh, block); }

}  // namespace vanta
