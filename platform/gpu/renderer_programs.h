// Programs, compiled and linked once per program key and pair of shader objects, and kept for
// the renderer's life: each stage generated from the key, or the shader object set in its
// place. Attributes are bound to renderer_layout.h's locations, samplers to the unit of their
// stage or register, and the uniform blocks to their binding points. With VANTA_GLSL_DUMP set to
// a folder, each program's shaders are also written there once, named by a hash of the key.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/gpu/shader_generator.h"
#include "platform/gpu/shader_object.h"

namespace vanta::gpu {

// The shader objects a draw uses in place of the generated stages; null: generated.
struct ShaderObjects {
  const ShaderSource* vertex = nullptr;
  const ShaderSource* pixel = nullptr;
};

// Where a linked program reads the constant registers of its shader objects (-1: it does not).
struct ConstantLocations {
  std::int32_t floats = -1, ints = -1, bools = -1;
};

struct LinkedProgram {
  std::uint32_t name = 0;  // 0: the program did not compile or link
  ConstantLocations vertex, pixel;
};

class ProgramCache {
 public:
  ProgramCache() = default;
  ~ProgramCache();
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;

  // The program for a key and shader objects (the log goes to stderr when it fails).
  const LinkedProgram& ProgramFor(const ProgramKey& key, const ShaderObjects& shaders);

 private:
  struct Key {
    ProgramKey key;
    std::uint32_t vertex = 0, pixel = 0;  // shader object numbers; 0: generated
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, LinkedProgram, KeyHash> programs_;
  const Key* lastKey_ = nullptr;
  const LinkedProgram* lastProgram_ = nullptr;
};

// Binding points of the uniform blocks that hold shader objects' float registers.
namespace block {
inline constexpr std::uint32_t VertexRegisters = 6, PixelRegisters = 7;
}

}  // namespace vanta::gpu
