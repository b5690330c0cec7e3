// The numbered open files: opening, closing, and reading and writing bytes, words, double words,
// floats and text lines. Values are little-endian; reads past the end answer 0 and set the
// at-end flag.
#include <cstring>

#include "engine/file/errors.h"
#include "engine/file/file_state.h"
#include "engine/file/stream_values.h"
#include "vanta/file.h"

namespace vanta {

using file::OpenNumber;

void OpenFileForReading(int fileNumber, const char* name) {
  if (!file::InRange(fileNumber)) {
    RaiseError(file::error::NumberOutOfRange);
    return;
  }
  if (OpenNumber(fileNumber)) {
    RaiseError(file::error::NumberOpen);
    return;
  }
  if (!FileExists(name)) {
    RaiseError(file::error::NoSuchFile);
    return;
  }
  file::OpenFile& slot = file::State().files[fileNumber];
  const std::string resolved = file::ResolvedName(name);
  CoreData& d = file::Core();
  if (d.UnscrambleService) d.UnscrambleService(resolved.c_str());
  slot.stream = sys::FileStream::OpenForReading(resolved);
  slot.atEnd = false;
  slot.hasReadName = slot.stream.IsOpen();
  slot.readName = slot.hasReadName ? resolved : "";
}

// The file is made with O_EXCL, so an existing file (readable or not) is never emptied.
void OpenFileForWriting(int fileNumber, const char* name) {
  if (!file::InRange(fileNumber)) {
    RaiseError(file::error::NumberOutOfRange);
    return;
  }
  if (OpenNumber(fileNumber) || !name || !*name) return;
  file::OpenFile& slot = file::State().files[fileNumber];
  slot.stream = sys::FileStream::CreateNew(file::PlainName(name));
  slot.atEnd = false;
}

void CloseFileNumber(int fileNumber) {
  if (file::OpenFile* slot = OpenNumber(fileNumber)) file::CloseNumber(*slot);
}

int FileNumberOpen(int fileNumber) { return OpenNumber(fileNumber) ? 1 : 0; }

int FileNumberAtEnd(int fileNumber) {
  const file::OpenFile* slot = OpenNumber(fileNumber);
  return slot && slot->atEnd ? 1 : 0;
}

int ReadFileByte(int fileNumber) { return file::ReadValue<std::uint8_t>(fileNumber); }
int ReadFileByte(int fileNumber, std::uint8_t& value) {
  return value = file::ReadValue<std::uint8_t>(fileNumber);
}
int ReadFileWord(int fileNumber) { return file::ReadValue<std::uint16_t>(fileNumber); }
int ReadFileWord(int fileNumber, std::uint16_t& value) {
  return value = file::ReadValue<std::uint16_t>(fileNumber);
}
std::uint32_t ReadFileDword(int fileNumber) { return file::ReadValue<std::uint32_t>(fileNumber); }
std::uint32_t ReadFileDword(int fileNumber, std::uint32_t& value) {
  return value = file::ReadValue<std::uint32_t>(fileNumber);
}
float ReadFileFloat(int fileNumber) {
  const std::uint32_t bits = file::ReadValue<std::uint32_t>(fileNumber);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
float ReadFileFloat(int fileNumber, float& value) { return value = ReadFileFloat(fileNumber); }

// Bytes from 32 up (128-255 included) and tabs make the line; CR LF, a lone LF or a lone CR end
// it. A CR swallows only a following LF, so "a\rb" gives two lines and loses nothing. The line
// is returned whole, however long.
char* ReadFileLine(char* previous, int fileNumber) {
  file::OpenFile* slot = OpenNumber(fileNumber);
  std::string line;
  if (slot) {
    std::uint8_t byte = 0;
    for (;;) {
      if (!slot->stream.ReadByte(byte)) {
        slot->atEnd = true;
        break;
      }
      if (byte >= 32 || byte == '\t') {
        line.push_back(static_cast<char>(byte));
        continue;
      }
      if (byte == '\r' && slot->stream.ReadByte(byte) && byte != '\n') slot->stream.UnreadByte();
      break;
    }
  }
  return file::ReturnText(previous, line);
}

void WriteFileByte(int fileNumber, int value) {
  file::WriteValue(fileNumber, static_cast<std::uint8_t>(value));
}
void WriteFileWord(int fileNumber, int value) {
  file::WriteValue(fileNumber, static_cast<std::uint16_t>(value));
}
void WriteFileDword(int fileNumber, std::uint32_t value) { file::WriteValue(fileNumber, value); }
void WriteFileFloat(int fileNumber, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  file::WriteValue(fileNumber, bits);
}

void WriteFileLine(int fileNumber, const char* text) {
  file::OpenFile* slot = OpenNumber(fileNumber);
  if (!slot) return;
  std::string line = text ? text : "";
  line += "\r\n";
  slot->stream.Write(line.data(), line.size());
}

void SkipFileBytes(int fileNumber, int count) {
  file::OpenFile* slot = OpenNumber(fileNumber);
  if (!slot || count <= 0) return;
  if (slot->stream.Skip(static_cast<std::uint64_t>(count)) < static_cast<std::uint64_t>(count))
    slot->atEnd = true;
}

}  // namespace vanta
