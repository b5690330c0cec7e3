// The ZIP directory: the end record, the central directory and member names.
#include "platform/gfxutil/zip_archive.h"

#include <algorithm>
#include <cctype>

#include "platform/gfxutil/byte_reader.h"

namespace vanta::gfxutil {
namespace {

// kEndSize and kCentralSize are the fixed parts of each record, before its variable-length name,
// extra and comment fields.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
// The end record's comment length is a 16-bit field, so the record cannot start more than this
// many bytes before the last place it fits.
constexpr std::size_t kMaxCommentSize = 0xFFFF;
// A 32-bit offset or size with every bit set marks a ZIP64 archive, which ReadDirectory refuses.
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;

// Converting to unsigned char first keeps std::tolower defined for bytes above 127.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualWithoutCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ContainsWithoutCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char x, char y) { return Lower(x) == Lower(y); }) != text.end();
}

// The offset of the end record: the last signature whose comment ends exactly at the end of the
// archive (a comment may itself hold the signature's bytes, so the match must account for it).
std::optional<std::size_t> FindEndRecord(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kEndSize) return std::nullopt;
  const std::size_t last = bytes.size() - kEndSize;
  const std::size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
  // Scans backwards so the signature nearest the end wins; starting at last + 1 and testing at--
  // lets the loop reach first even when it is 0 without unsigned wrap-around. In a 100-byte
  // archive last is 78, and a signature there is accepted only if its comment length reads 0.
  for (std::size_t at = last + 1; at-- > first;) {
    ByteReader r(bytes);
    r.Seek(at);
    if (r.U32() != kEndSignature) continue;
    // Skips the 16 bytes between the signature and the comment-length field.
    r.Skip(16);
    if (at + kEndSize + r.U16() == bytes.size()) return at;
  }
  return std::nullopt;
}

}  // namespace

bool IsSafeZipName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return false;
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  std::size_t start = 0;
  // The <= also checks the piece after the last separator, or the whole name when there is none:
  // "a/../b" splits into "a", ".." and "b" and is refused, while "a..b" passes.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<ZipArchive> ZipArchive::Open(std::vector<std::uint8_t> bytes, ZipError* error) {
  // The bytes move into a shared owner, so the span taken next stays valid however the archive is
  // copied or moved.
  auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  const std::span<const std::uint8_t> view(*owner);
  return Open(std::move(owner), view, error);
}

std::optional<ZipArchive> ZipArchive::Open(std::shared_ptr<const void> owner,
                                           std::span<const std::uint8_t> bytes, ZipError* error) {
  ZipArchive archive;
  // owner_ keeps the storage behind bytes_ alive; bytes_ is the only view that the directory
  // reading and Unpack use.
  archive.owner_ = std::move(owner);
  archive.bytes_ = bytes;
  const ZipError result = archive.ReadDirectory();
  if (error) *error = result;
  if (result != ZipError::None) return std::nullopt;
  return archive;
}

ZipError ZipArchive::ReadDirectory() {
  const auto end = FindEndRecord(bytes_);
  if (!end) return ZipError::NotZip;
  ByteReader r(bytes_);
  r.Seek(*end + 4);
  const std::uint16_t disk = r.U16();
  const std::uint16_t directoryDisk = r.U16();
  const std::uint16_t entriesOnDisk = r.U16();
  const std::uint16_t entryCount = r.U16();
  const std::uint32_t directorySize = r.U32();
  const std::uint32_t directoryOffset = r.U32();
  const std::uint16_t commentSize = r.U16();
  const auto* comment = reinterpret_cast<const char*>(r.Take(commentSize));
  // One check covers every read from the start of the end record through the comment; comment is
  // used only after it passes.
  if (!r.Ok()) return ZipError::Truncated;
  comment_.assign(comment, commentSize);
  // The archive must sit on one disk: both disk numbers must be 0 and this disk must hold every
  // entry.
  if (disk != 0 || directoryDisk != 0 || entriesOnDisk != entryCount) return ZipError::Unsupported;
  if (directoryOffset == kZip64Marker || directorySize == kZip64Marker) return ZipError::Unsupported;
  // The directory must lie wholly before the end record; comparing against *end - directoryOffset
  // avoids the wrap that adding two 32-bit values could cause.
  if (directoryOffset > *end || directorySize > *end - directoryOffset) return ZipError::Truncated;

  ByteReader directory(std::span<const std::uint8_t>(bytes_).subspan(directoryOffset, directorySize));
  // Each entry needs at least kCentralSize bytes, so an entry count larger than the directory can
  // hold does not reserve more than could ever be filled.
  entries_.reserve(std::min<std::size_t>(entryCount, directorySize / kCentralSize));
  for (std::uint16_t i = 0; i < entryCount; ++i) {
    // A read that ran past the directory means Truncated; a readable but wrong signature means
    // Corrupt.
    if (directory.U32() != kCentralSignature) return directory.Ok() ? ZipError::Corrupt : ZipError::Truncated;
    ZipEntry entry;
    directory.Skip(4);  // versions made by and needed
    entry.flags = directory.U16();
    entry.method = directory.U16();
    directory.Skip(4);  // time and date
    entry.crc = directory.U32();
    entry.compressedSize = directory.U32();
    entry.size = directory.U32();
    const std::uint16_t nameSize = directory.U16();
    const std::uint16_t extraSize = directory.U16();
    const std::uint16_t entryCommentSize = directory.U16();
    const std::uint16_t startDisk = directory.U16();
    directory.Skip(6);  // attributes
    entry.localHeaderOffset = directory.U32();
    const auto* name = reinterpret_cast<const char*>(directory.Take(nameSize));
    directory.Skip(std::size_t{extraSize} + entryCommentSize);
    // A single check covers the fixed fields, the name and the skipped extra and comment fields:
    // any read past the directory ends the open with Truncated.
    if (!directory.Ok()) return ZipError::Truncated;
    if (startDisk != 0) return ZipError::Unsupported;
    entry.name.assign(name, nameSize);
    // One unsafe name refuses the whole archive, not just that member; the check sees the name as
    // stored, before backslashes become slashes.
    if (!IsSafeZipName(entry.name)) return ZipError::UnsafeName;
    std::replace(entry.name.begin(), entry.name.end(), '\\', '/');
    entries_.push_back(std::move(entry));
  }
  return ZipError::None;
}

// Linear scan in directory order, so among names that differ only in case the earliest entry wins.
const ZipEntry* ZipArchive::Find(std::string_view name) const {
  for (const ZipEntry& entry : entries_)
    if (EqualWithoutCase(entry.name, name)) return &entry;
  return nullptr;
}

const ZipEntry* ZipArchive::FindContaining(std::string_view part) const {
  for (const ZipEntry& entry : entries_)
    if (ContainsWithoutCase(entry.name, part)) return &entry;
  return nullptr;
}

// out is returned only when Unpack reports None; otherwise the caller gets nullopt and the error.
std::optional<std::vector<std::uint8_t>> ZipArchive::Read(const ZipEntry& entry,
                                                          ZipError* error) const {
  std::vector<std::uint8_t> out;
  const ZipError result = Unpack(entry, out);
  if (error) *error = result;
  if (result != ZipError::None) return std::nullopt;
  return out;
}

}  // namespace vanta::gfxutil
