// Reading picture files and recognising their kind.
#include "platform/gfxutil/file_decode.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/gfxutil/file_readers.h"

namespace vanta::gfxutil {
namespace {

// Larger files are refused rather than read into memory.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
  std::ifstream stream(path, std::ios::binary | std::ios::ate);
  if (!stream) return false;
  const std::streamoff size = stream.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) return false;
  bytes.resize(static_cast<std::size_t>(size));
  stream.seekg(0);
  return static_cast<bool>(stream.read(reinterpret_cast<char*>(bytes.data()), size));
}

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

std::string LowerExtension(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t slash = name.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

bool FileFormatOfName(const std::string& name, FileFormat& format) {
  static const std::pair<const char*, FileFormat> kExtensions[] = {
      {"bmp", FileFormat::Bmp}, {"dib", FileFormat::Dib}, {"jpg", FileFormat::Jpg},
      {"png", FileFormat::Png}, {"tga", FileFormat::Tga}, {"dds", FileFormat::Dds},
      {"ppm", FileFormat::Ppm}};
  const std::string extension = LowerExtension(name);
  for (const auto& [text, value] : kExtensions)
    if (extension == text) {
      format = value;
      return true;
    }
  return false;
}

gpu::Result DecodePictureFile(const char* path, bool infoOnly, DecodedFile& file) {
  file = DecodedFile{};
  std::vector<std::uint8_t> bytes;
  if (!path || !ReadWholeFile(path, bytes)) return gpu::Result::InvalidCall;
  return DecodePictureBytes(bytes, path, infoOnly, file);
}

gpu::Result DecodePictureBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                               bool infoOnly, DecodedFile& file) {
  file = DecodedFile{};
  bool read = false;
  if (StartsWith(bytes, "BM", 2)) {
    read = ReadBmp(bytes, infoOnly, file);
    FileFormat named;
    if (read && FileFormatOfName(name, named) && named == FileFormat::Dib)
      file.info.fileFormat = FileFormat::Dib;
  } else if (StartsWith(bytes, "DDS ", 4)) {
    read = ReadDds(bytes, infoOnly, file);
  } else if (StartsWith(bytes, "\xFF\xD8", 2)) {
    read = ReadWithStb(bytes, FileFormat::Jpg, infoOnly, file);
  } else if (StartsWith(bytes, "\x89PNG", 4)) {
    read = ReadWithStb(bytes, FileFormat::Png, infoOnly, file);
  } else if (StartsWith(bytes, "P5", 2) || StartsWith(bytes, "P6", 2)) {
    read = ReadWithStb(bytes, FileFormat::Ppm, infoOnly, file);
  } else {
    read = ReadWithStb(bytes, FileFormat::Tga, infoOnly, file);  // TGA has no magic
  }
  return read ? gpu::Result::Ok : gpu::Result::InvalidCall;
}

}  // namespace vanta::gfxutil
