// libFuzzer target for the memory-block layouts programs fill byte by byte. The first input byte
// picks the conversion (pixels, sound, mesh or array, and for arrays the kind and the count);
// the rest is the block. The media services are stand-ins that check what the block module
// hands on: data inside the block just after its header, sizes that match the header, and for
// sounds a format the WAV writer and reader carry through unchanged, as the sound module does.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/shared/media_data.h"
#include "platform/dsound/wave_file.h"
#include "platform/gpu/gpu.h"
#include "vanta/arrays.h"
#include "vanta/core.h"
#include "vanta/memory.h"

namespace {

using namespace vanta;

constexpr int kBlock = 1, kCopy = 2;
std::int32_t errorSlot = 0;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const unsigned char* BlockStart() {
  return reinterpret_cast<const unsigned char*>(MemoryBlockPointer(kBlock));
}

// The data a service gets must lie in the block right after a header of `header` bytes; every
// byte is read so that the sanitizer sees a range that passes the block's end.
void RequireInBlock(const unsigned char* data, std::size_t size, std::size_t header) {
  Require(data == BlockStart() + header &&
          header + size <= static_cast<std::size_t>(MemoryBlockSize(kBlock)));
  volatile unsigned char sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum = sum + data[i];
}

void CheckPixels(int id, int width, int height, int depth, const unsigned char* data,
                 std::size_t size) {
  Require(width > 0 && height > 0 && depth > 0 && depth <= 32 && depth % 8 == 0);
  Require(size == std::size_t(width) * std::size_t(height) * std::size_t(depth / 8));
  RequireInBlock(data, size, 12);
}

void CheckSound(int id, const media::SoundFormat& format, const unsigned char* data,
                std::size_t size) {
  Require(format.channels > 0 && format.bitsPerSample > 0 && format.samplesPerSecond > 0);
  Require(format.blockAlign == format.channels * (format.bitsPerSample / 8));
  Require(size % format.blockAlign == 0);
  RequireInBlock(data, size, 28);
  dsound::WaveFormat wave;
  wave.formatTag = dsound::FormatPcm;
  wave.channels = format.channels;
  wave.samplesPerSecond = format.samplesPerSecond;
  wave.averageBytesPerSecond = format.averageBytesPerSecond;
  wave.blockAlign = format.blockAlign;
  wave.bitsPerSample = format.bitsPerSample;
  if (format.formatTag != dsound::FormatPcm ||
      !dsound::IsConsistentPcm(wave.channels, wave.samplesPerSecond, wave.blockAlign,
                               wave.bitsPerSample))
    return;
  const auto file = dsound::WriteWaveFile(wave, data, size);
  const auto read = dsound::ReadWaveFile(file.data(), file.size());
  Require(read && read->format.channels == wave.channels &&
          read->format.samplesPerSecond == wave.samplesPerSecond &&
          read->format.blockAlign == wave.blockAlign &&
          read->format.bitsPerSample == wave.bitsPerSample && read->dataSize == size &&
          std::memcmp(file.data() + read->dataOffset, data, size) == 0);
}

void CheckMesh(int id, std::uint32_t formatCode, std::uint32_t bytesPerVertex,
               const unsigned char* data, std::uint32_t vertexCount) {
  Require(bytesPerVertex != 0 && bytesPerVertex == gpu::FvfStride(formatCode));
  Require(vertexCount != 0 && vertexCount % 3 == 0);
  RequireInBlock(data, std::size_t(vertexCount) * bytesPerVertex, 12);
}

// The array takes the block's bytes element by element, the part of an element past the block
// staying zero; the block made back from it holds the elements in order.
void CheckArray(std::uint8_t selector, std::size_t blockSize) {
  static constexpr std::uint32_t codes[] = {40, 13, 24, 86, 128};
  ArrayHandle array = DeclareArray(codes[selector % 5], selector / 5 % 16);
  MakeArrayFromMemoryBlock(array, kBlock);
  const ArrayHeader& header = *HeaderOf(array);
  for (std::uint32_t i = 0; i < header.ElementCount; ++i) {
    const auto* element = static_cast<const unsigned char*>(array[i]);
    for (std::size_t b = 0; b < header.ElementSize; ++b) {
      const std::size_t at = std::size_t(i) * header.ElementSize + b;
      Require(element[b] == (at < blockSize ? BlockStart()[at] : 0));
    }
  }
  MakeMemoryBlockFromArray(kCopy, array);
  const auto* copy = reinterpret_cast<const unsigned char*>(MemoryBlockPointer(kCopy));
  Require(std::size_t(MemoryBlockSize(kCopy)) ==
          std::size_t(header.ElementCount) * header.ElementSize);
  for (std::uint32_t i = 0; i < header.ElementCount; ++i)
    Require(std::memcmp(copy + std::size_t(i) * header.ElementSize, array[i],
                        header.ElementSize) == 0);
  ReleaseArray(array);
  DeleteMemoryBlock(kCopy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  SetErrorSlot(&errorSlot);
  media::DataServices& services = media::Services();
  services.setImageData = CheckPixels;
  services.setSoundData = CheckSound;
  services.setMeshData = CheckMesh;

  MakeMemoryBlock(kBlock, static_cast<std::int32_t>(size - 1));
  std::memcpy(reinterpret_cast<void*>(MemoryBlockPointer(kBlock)), data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      MakeImageFromMemoryBlock(1, kBlock);
      break;
    case 1:
      MakeSoundFromMemoryBlock(1, kBlock);
      break;
    case 2:
      MakeMeshFromMemoryBlock(1, kBlock);
      break;
    case 3:
      CheckArray(static_cast<std::uint8_t>(data[0] / 4), size - 1);
      break;
  }
  DeleteMemoryBlock(kBlock);
  return 0;
}
