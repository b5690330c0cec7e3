// The effect table (ids 1 ... 65 535) and the two tables of shaders assembled from files (ids
// 0 ... 30), with the checks commands run on their ids.
//
// An effect keeps the text it was made from (its includes expanded), so that a device refresh
// can let its device objects go and make them again with the values the program set; a shader
// keeps its bytecode for the same reason. The lines of a failed load are kept per id for the
// error list.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object3d/effects/automatic.h"
#include "platform/gfxutil/effect.h"
#include "platform/gpu/gpu.h"

namespace vanta::object3d::effects {

namespace error {
inline constexpr int FileMissing = 105, ShaderNumberInvalid = 7701, CreationFailed = 7703,
                     AssemblyFailed = 7707, EffectNumberInvalid = 7721, EffectMissing = 7722,
                     EffectExists = 7723;
}

inline constexpr std::int32_t MaxEffectId = 65535;
inline constexpr std::size_t ShaderSlots = 31;

struct EffectRecord {
  std::string fileName, text;
  std::string path;                  // where the file was found; texture files are looked for beside it
  std::vector<int> textureImages;    // per parameter: the image its 2D texture came from, 0 for none
  std::unique_ptr<gfxutil::Effect> effect;  // null between the halves of a device refresh
  bool transposeMatrices = false, loadTextures = false;
  std::vector<Automatic> automatic;              // per parameter; None once the program sets it
  std::vector<std::vector<float>> keptValues;    // across a device refresh, with the technique
  std::string keptTechnique;
};

struct ShaderFile {
  std::vector<std::uint8_t> bytecode;  // empty: the slot is free
  gpu::VertexShader* vertex = nullptr;
  gpu::PixelShader* pixel = nullptr;
};

struct EffectTables {
  std::map<std::int32_t, std::unique_ptr<EffectRecord>> effects;
  std::map<std::int32_t, std::vector<std::string>> errors;  // of the last failed load per id
  std::array<ShaderFile, ShaderSlots> vertexShaders, pixelShaders;
};

EffectTables& Tables();

// 7721 and false for an id outside 1 ... 65 535.
bool CheckEffectId(std::int32_t id);
// The effect `id`: 7721 out of range, 7722 missing; null then.
EffectRecord* FindEffect(std::int32_t id);
// 7701 and false for a shader id outside 0 ... 30.
bool CheckShaderId(std::int32_t id);

// Every mesh of every object and of the mesh table loses effect `id`.
void DetachEffect(std::int32_t id);
// Every mesh loses vertex (or pixel) shader `id`.
void DetachShader(std::int32_t id, bool vertex);
void ReleaseShader(ShaderFile& file);

// The module's device refresh (0 release, 1 recreate on `device`) and its destructor.
void RefreshEffects(int mode, gpu::Device* device);
void ClearEffects();

}  // namespace vanta::object3d::effects
