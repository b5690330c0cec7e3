// Archives in the ZIP format (the level packs): the central directory read and checked at open,
// members stored or deflated (zlib), each checked against its CRC-32. Every size and offset is
// checked against the archive's bytes before use; a member is never given more memory than its
// compressed bytes can justify, so a hostile archive (a "bomb") fails instead of exhausting memory.
// Names with a `..` component, an absolute path or a NUL byte make the whole archive refused.
// ZIP64, encryption, split archives and the legacy methods (shrunk, reduced, imploded) are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vanta::gfxutil {

enum class ZipError {
  None,
  NotZip,        // no end-of-central-directory record
  Truncated,     // a record or member data reaches past the end of the archive
  Corrupt,       // inconsistent records, or a deflate stream that does not inflate to its size
  UnsafeName,    // a member name with `..`, an absolute path or a NUL byte
  Unsupported,   // ZIP64, encryption, split archives, a compression method not handled
  TooLarge,      // a size the compressed bytes cannot justify, or beyond kMaxZipMemberSize
  BadCrc,        // the data does not match its CRC-32
};

// The largest member the engine unpacks (levels and textures are far smaller).
inline constexpr std::uint32_t kMaxZipMemberSize = 256u << 20;

struct ZipEntry {
  std::string name;  // as stored, with `\` read as `/`
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
  std::uint32_t localHeaderOffset = 0;
};

class ZipArchive {
 public:
  // Reads the directory of the archive held in `bytes`; nullopt (and `error`) when it is not a
  // ZIP archive this reader accepts.
  static std::optional<ZipArchive> Open(std::vector<std::uint8_t> bytes, ZipError* error = nullptr);
  // The same over bytes that `owner` keeps alive (a mapped file, say) for as long as the archive.
  static std::optional<ZipArchive> Open(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes,
                                        ZipError* error = nullptr);

  const std::vector<ZipEntry>& Entries() const { return entries_; }
  std::string_view Comment() const { return comment_; }

  // The first member whose name, compared without case, equals `name` / contains `part`.
  const ZipEntry* Find(std::string_view name) const;
  const ZipEntry* FindContaining(std::string_view part) const;

  // The member's unpacked bytes, or nullopt (and `error`).
  std::optional<std::vector<std::uint8_t>> Read(const ZipEntry& entry,
                                                ZipError* error = nullptr) const;

 private:
  ZipArchive() = default;
  ZipError ReadDirectory();
  ZipError Unpack(const ZipEntry& entry, std::vector<std::uint8_t>& out) const;

  std::shared_ptr<const void> owner_;
  std::span<const std::uint8_t> bytes_;
  std::vector<ZipEntry> entries_;
  std::string comment_;
};

// Whether a member name is a relative path that stays inside the folder it is unpacked into.
bool IsSafeZipName(std::string_view name);

}  // namespace vanta::gfxutil
