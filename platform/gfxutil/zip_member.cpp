// Unpacking one ZIP member: its local header, its data (stored, or deflated through zlib), the
// data descriptor that follows streamed members, and the CRC-32 check.
#include <zlib.h>

#include <limits>

#include "platform/gfxutil/byte_reader.h"
#include "platform/gfxutil/zip_archive.h"

namespace vanta::gfxutil {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::size_t kLocalSize = 30;
constexpr std::uint16_t kEncryptedFlag = 1u << 0;
constexpr std::uint16_t kDescriptorFlag = 1u << 3;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// No deflate stream inflates by more than this factor: the shortest code for a 258-byte match
// and its distance is two bits.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

ZipError Inflate(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& out) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return ZipError::Corrupt;
  std::uint8_t spare = 0;  // zlib wants somewhere to write even when nothing is expected
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.empty() ? &spare : out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const bool complete = status == Z_STREAM_END && stream.total_out == out.size();
  inflateEnd(&stream);
  return complete ? ZipError::None : ZipError::Corrupt;
}

// A streamed member's descriptor must repeat what the central directory says.
bool DescriptorMatches(ByteReader& r, const ZipEntry& entry) {
  std::uint32_t crc = r.U32();
  if (crc == kDescriptorSignature && entry.crc != kDescriptorSignature) crc = r.U32();
  const std::uint32_t compressedSize = r.U32();
  const std::uint32_t size = r.U32();
  return r.Ok() && crc == entry.crc && compressedSize == entry.compressedSize && size == entry.size;
}

}  // namespace

ZipError ZipArchive::Unpack(const ZipEntry& entry, std::vector<std::uint8_t>& out) const {
  if (entry.flags & kEncryptedFlag) return ZipError::Unsupported;
  if (entry.method != kStored && entry.method != kDeflated) return ZipError::Unsupported;
  if (entry.size > kMaxZipMemberSize) return ZipError::TooLarge;
  if (entry.method == kStored && entry.size != entry.compressedSize) return ZipError::Corrupt;
  if (entry.method == kDeflated && entry.size > entry.compressedSize * kMaxDeflateRatio)
    return ZipError::TooLarge;

  ByteReader r(bytes_);
  r.Seek(entry.localHeaderOffset);
  if (r.U32() != kLocalSignature) return r.Ok() ? ZipError::Corrupt : ZipError::Truncated;
  r.Skip(kLocalSize - 8);
  const std::uint16_t nameSize = r.U16();
  const std::uint16_t extraSize = r.U16();
  r.Skip(std::size_t{nameSize} + extraSize);
  const std::uint8_t* packed = r.Take(entry.compressedSize);
  if (!r.Ok()) return ZipError::Truncated;
  if ((entry.flags & kDescriptorFlag) && !DescriptorMatches(r, entry)) return ZipError::Corrupt;

  const std::span<const std::uint8_t> data(packed, entry.compressedSize);
  if (entry.method == kStored) {
    out.assign(data.begin(), data.end());
  } else {
    out.resize(entry.size);
    if (const ZipError error = Inflate(data, out); error != ZipError::None) return error;
  }
  const uLong crc = crc32_z(crc32(0, nullptr, 0), out.data(), out.size());
  return crc == entry.crc ? ZipError::None : ZipError::BadCrc;
}

}  // namespace vanta::gfxutil
