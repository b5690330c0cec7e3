// The data services through which memory blocks exchange pixels, samples and vertices with the
// media modules. Each media module fills its pair when it is wired; a pair left empty means that
// module is not part of the engine. Buffers handed out by a get service (mode 1) are made
// through core::Allocate and given back by calling the same service with mode 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vanta::media {

// mode 1: when `id` exists, reports its header values and a new buffer holding the data and its
// size (leaves the outputs untouched when it does not); any other mode frees `buffer`.
using GetPixelData = void (*)(int id, int& width, int& height, int& depth, unsigned char*& buffer,
                              std::size_t& size, int mode);
// Makes or refills `id` from rows of width x depth/8 bytes; `size` is what `data` holds.
using SetPixelData = void (*)(int id, int width, int height, int depth, const unsigned char* data,
                              std::size_t size);

// The first 20 bytes of a sound's format block, each field as stored in a WAV "fmt " chunk.
struct SoundFormat {
  std::uint16_t formatTag = 0, channels = 0;
  std::uint32_t samplesPerSecond = 0, averageBytesPerSecond = 0;
  std::uint16_t blockAlign = 0, bitsPerSample = 0, extraSize = 0;
};
using GetSoundData = void (*)(int id, SoundFormat& format, unsigned char*& buffer,
                              std::size_t& size, int mode);
using SetSoundData = void (*)(int id, const SoundFormat& format, const unsigned char* data,
                              std::size_t size);

using GetMeshData = void (*)(int id, std::uint32_t& formatCode, std::uint32_t& bytesPerVertex,
                             std::uint32_t& vertexCount, unsigned char*& buffer,
                             std::size_t& size, int mode);
using SetMeshData = void (*)(int id, std::uint32_t formatCode, std::uint32_t bytesPerVertex,
                             const unsigned char* data, std::uint32_t vertexCount);

struct DataServices {
  GetPixelData getBitmapData = nullptr;
  SetPixelData setBitmapData = nullptr;
  GetPixelData getImageData = nullptr;
  SetPixelData setImageData = nullptr;
  GetSoundData getSoundData = nullptr;
  SetSoundData setSoundData = nullptr;
  GetMeshData getMeshData = nullptr;
  SetMeshData setMeshData = nullptr;
};

// The engine's one table; reset by WireModules before the modules fill it.
DataServices& Services();

}  // namespace vanta::media
