// Saving arrays to files and loading them back. Text arrays are lines ending in CR LF; other
// kinds are a little-endian stream: kind, count, then (index, element bytes) records in element
// order closed by the index -1. The element size is not stored, so a file only loads into an
// array of the same kind and count. Loading checks every length against the file's end.
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/arrays/array_block.h"
#include "engine/core/arrays/new_text.h"
#include "engine/shared/path.h"
#include "vanta/core.h"

namespace vanta {

namespace {

constexpr int KindNotSavable = 54;
constexpr int CannotCreate = 104;
constexpr int CannotOpen = 105;
constexpr std::uint32_t HighestSavableKind = 8;
constexpr std::uint32_t EndOfRecords = 0xFFFFFFFFu;

using Bytes = std::vector<std::uint8_t>;

// The file a program's name stands for: "\" read as "/", letter case matched loosely.
std::string Locate(const char* fileName) {
  const std::string name = shared::NormaliseSeparators(fileName);
  return shared::FindPath(name).value_or(name);
}

std::optional<Bytes> ReadWholeFile(const char* fileName) {
  if (!fileName) return std::nullopt;
  const std::string path = Locate(fileName);
  if (!shared::IsReadableFile(path)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  Bytes bytes(std::istreambuf_iterator<char>(file), {});
  if (file.bad()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const char* fileName, const Bytes& bytes) {
  if (!fileName) return false;
  std::ofstream file(Locate(fileName), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

void AppendNumber(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads a byte stream front to back, refusing to pass its end.
class Reader {
 public:
  explicit Reader(const Bytes& bytes) : bytes_(bytes) {}

  const std::uint8_t* Take(std::size_t length) {
    if (bytes_.size() - at_ < length) return nullptr;
    const std::uint8_t* taken = bytes_.data() + at_;
    at_ += length;
    return taken;
  }

  std::optional<std::uint32_t> Number() {
    const std::uint8_t* b = Take(4);
    if (!b) return std::nullopt;
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }

 private:
  const Bytes& bytes_;
  std::size_t at_ = 0;
};

Bytes TextFile(ArrayHandle array) {
  Bytes bytes;
  for (std::uint32_t i = 0; i < HeaderOf(array)->ElementCount; ++i) {
    if (const char* text = arrays::TextOf(array[i]))
      bytes.insert(bytes.end(), text, text + std::strlen(text));
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

Bytes RecordFile(ArrayHandle array) {
  const ArrayHeader& header = *HeaderOf(array);
  Bytes bytes;
  AppendNumber(bytes, header.ElementKind);
  AppendNumber(bytes, header.ElementCount);
  for (std::uint32_t i = 0; i < header.ElementCount; ++i) {
    AppendNumber(bytes, i);
    const auto* data = static_cast<const std::uint8_t*>(array[i]);
    bytes.insert(bytes.end(), data, data + header.ElementSize);
  }
  AppendNumber(bytes, EndOfRecords);
  return bytes;
}

// Line j of the file replaces the text of element j. A line ends at CR LF or at a zero byte,
// both of which take two bytes; what follows the last CR LF is one more line.
void LoadLines(ArrayHandle array, const Bytes& file) {
  std::string text(file.begin(), file.end());
  text.append(2, '\0');
  const std::size_t length = file.size();
  std::size_t start = 0;
  // text[length] is zero, so no line runs past the file; a line ending at its last byte steps
  // past `length` and ends the loop rather than reading the padding as more lines.
  for (std::uint32_t element = 0; start <= length && element < HeaderOf(array)->ElementCount;
       ++element) {
    std::size_t end = start;
    while (text[end] != '\0' && !(text[end] == '\r' && text[end + 1] == '\n')) ++end;
    arrays::FreeTextOf(array[element]);
    arrays::SetTextOf(array[element], arrays::NewText(text.data() + start, end - start));
    start = end + 2;
  }
}

void LoadRecords(ArrayHandle array, const Bytes& file) {
  const ArrayHeader& header = *HeaderOf(array);
  Reader reader(file);
  const auto kind = reader.Number();
  const auto count = reader.Number();
  if (kind != header.ElementKind || count != header.ElementCount) return;
  std::memset(arrays::Storage(array), 0,
              static_cast<std::size_t>(header.ElementCount) * header.ElementSize);
  // A short record ends the file; indices outside the array are passed over.
  for (auto index = reader.Number(); index && *index != EndOfRecords; index = reader.Number()) {
    const std::uint8_t* data = reader.Take(header.ElementSize);
    if (!data) return;
    if (*index < header.ElementCount) std::memcpy(array[*index], data, header.ElementSize);
  }
}

bool IsSavable(ArrayHandle array) {
  if (HeaderOf(array)->ElementKind <= HighestSavableKind) return true;
  RaiseError(KindNotSavable);
  return false;
}

}  // namespace

void SaveArrayFile(const char* fileName, ArrayHandle array) {
  if (!array || !IsSavable(array)) return;
  const Bytes bytes = arrays::HoldsTexts(array) ? TextFile(array) : RecordFile(array);
  if (!WriteWholeFile(fileName, bytes)) RaiseError(CannotCreate);
}

void LoadArrayFile(const char* fileName, ArrayHandle array) {
  if (!array || !IsSavable(array)) return;
  const auto file = ReadWholeFile(fileName);
  if (!file) {
    RaiseError(CannotOpen);
    return;
  }
  if (arrays::HoldsTexts(array))
    LoadLines(array, *file);
  else
    LoadRecords(array, *file);
}

}  // namespace vanta
