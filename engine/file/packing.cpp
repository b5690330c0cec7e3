// Packing whole files (FileBlock) and folder trees (FolderBlock) into numbered files, and
// unpacking them.
//
// Packs come from outside (other programs, the network), so the readers trust nothing: a size is
// used only when the file holds that many bytes, a path only when it stays beneath the target
// folder, and no step of the way follows a symbolic link. The writer lists the tree once, so the
// count it writes is the number of entries that follow, and a file it cannot read is written as
// an empty FileBlock rather than left out after its path.
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/file/file_state.h"
#include "engine/file/pack_paths.h"
#include "engine/file/stream_values.h"
#include "platform/sys/files.h"
#include "vanta/file.h"

namespace vanta {

namespace {

using file::OpenFile;

constexpr std::uint32_t LongestPackPath = 4096;  // bytes, with the zero byte

// The file's contents when it can be read and a FileBlock can hold them.
std::optional<std::vector<unsigned char>> PackableContents(const std::string& path) {
  auto bytes = sys::ReadWholeFile(path);
  if (bytes && bytes->size() > std::numeric_limits<std::uint32_t>::max()) bytes.reset();
  return bytes;
}

void WriteBlock(OpenFile& out, const std::vector<unsigned char>& bytes) {
  file::WriteLittleEndian(out, static_cast<std::uint32_t>(bytes.size()));
  out.stream.Write(bytes.data(), bytes.size());
}

// The FileBlock's byte count, when the file holds that many bytes after it; a count the file
// cannot hold marks the file as ended.
std::optional<std::uint32_t> ReadBlockSize(OpenFile& in) {
  std::uint32_t size = 0;
  if (!file::ReadLittleEndian(in, size)) return std::nullopt;
  if (size > in.stream.Remaining()) {
    in.atEnd = true;
    return std::nullopt;
  }
  return size;
}

// Moves `size` bytes (known to be there) from the pack to `out`, or past them when it is closed.
void CopyBlockBytes(OpenFile& in, std::uint32_t size, sys::FileStream& out) {
  unsigned char chunk[65536];
  while (size > 0) {
    const std::size_t step = std::min<std::size_t>(size, sizeof chunk);
    const std::size_t got = in.stream.Read(chunk, step);
    if (got == 0) {
      in.atEnd = true;
      return;
    }
    if (out.IsOpen()) out.Write(chunk, got);
    size -= static_cast<std::uint32_t>(got);
  }
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// One entry of a FolderBlock; false when the pack cannot be read further.
bool UnpackEntry(OpenFile& in, const std::string& target) {
  std::uint32_t length = 0;
  if (!file::ReadLittleEndian(in, length)) return false;
  if (length == 0) return true;
  if (length > LongestPackPath || length > in.stream.Remaining()) return false;
  std::string packName(length, '\0');
  if (!file::ReadExactly(in, packName.data(), length)) return false;
  // The path ends at its one zero byte, the last.
  if (packName.back() != '\0' || packName.find('\0') != length - 1) return false;
  packName.pop_back();
  const auto size = ReadBlockSize(in);
  if (!size) return false;
  sys::FileStream out;
  if (const auto names = file::SafeRelativeNames(packName))
    out = sys::FileStream(sys::CreateFileBeneath(target, *names));
  CopyBlockBytes(in, *size, out);
  return !in.atEnd;
}

}  // namespace

void WriteFileBlock(int fileNumber, const char* name) {
  OpenFile* out = file::OpenNumber(fileNumber);
  if (!out) return;
  if (const auto bytes = PackableContents(file::PlainName(name))) WriteBlock(*out, *bytes);
}

void ReadFileBlock(int fileNumber, const char* name) {
  OpenFile* in = file::OpenNumber(fileNumber);
  if (!in || !name || !*name) return;
  const std::string path = file::PlainName(name);
  const auto size = ReadBlockSize(*in);
  if (!size) return;
  const std::string parent = ParentOf(path);
  if (!parent.empty()) sys::MakeFolders(parent);
  sys::FileStream out = sys::FileStream::CreateAlways(path);
  CopyBlockBytes(*in, *size, out);
}

void WriteFolderBlock(int fileNumber, const char* folder) {
  OpenFile* out = file::OpenNumber(fileNumber);
  if (!out) return;
  const std::vector<file::PackedFile> files = file::FilesBeneath(file::PlainName(folder));
  file::WriteLittleEndian(*out, static_cast<std::uint32_t>(files.size()));
  for (const file::PackedFile& packed : files) {
    file::WriteLittleEndian(*out, static_cast<std::uint32_t>(packed.packName.size() + 1));
    out->stream.Write(packed.packName.c_str(), packed.packName.size() + 1);
    WriteBlock(*out, PackableContents(packed.path).value_or(std::vector<unsigned char>{}));
  }
}

// Entries whose path would leave the folder are passed over (their bytes are skipped); a pack
// that breaks off or holds a size it cannot hold ends the unpacking.
void ReadFolderBlock(int fileNumber, const char* folder) {
  OpenFile* in = file::OpenNumber(fileNumber);
  if (!in) return;
  std::string target = file::PlainName(folder);
  if (target.empty()) target = ".";
  if (!sys::MakeFolders(target)) return;
  std::uint32_t count = 0;
  if (!file::ReadLittleEndian(*in, count)) return;
  for (std::uint32_t i = 0; i < count; ++i)
    if (!UnpackEntry(*in, target)) return;
}

}  // namespace vanta
