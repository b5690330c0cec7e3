// Little-endian values on the numbered files' streams, shared by the stream commands and the
// block packers. A read that finds fewer bytes than the value needs sets the file's at-end flag
// and gives 0 (the bytes found are not used).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/file/file_state.h"

namespace vanta::file {

// True when all `count` bytes were read; otherwise sets atEnd.
bool ReadExactly(OpenFile& file, void* data, std::size_t count);

template <typename T>
bool ReadLittleEndian(OpenFile& file, T& value) {
  unsigned char bytes[sizeof(T)] = {};
  value = 0;
  if (!ReadExactly(file, bytes, sizeof bytes)) return false;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T(bytes[i]) << (8 * i));
  return true;
}

template <typename T>
bool WriteLittleEndian(OpenFile& file, T value) {
  unsigned char bytes[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  return file.stream.Write(bytes, sizeof bytes);
}

// The value read from an open number, 0 when it is not open or the file ends.
template <typename T>
T ReadValue(int fileNumber) {
  T value = 0;
  if (OpenFile* file = OpenNumber(fileNumber)) ReadLittleEndian(*file, value);
  return value;
}

template <typename T>
void WriteValue(int fileNumber, T value) {
  if (OpenFile* file = OpenNumber(fileNumber)) WriteLittleEndian(*file, value);
}

}  // namespace vanta::file
