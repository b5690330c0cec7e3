// Shader scripts: the text files (".shader" members of level archives) that say how a surface
// is drawn, as a list of named shaders, each with flags and up to kMaxStages stages. A stage
// names its textures and how it blends, tests and moves its texture coordinates. Blend, depth
// and alpha values are the device's codes.
//
// The parser takes any bytes: "//" comments run to the end of the line, braces nest, tokens are
// separated by blanks, tabs and line breaks, keywords compare without case. Unknown keywords are
// skipped to the end of their line, unbalanced braces end the shader that holds them, and every
// list is capped, so a hostile script costs time and memory in proportion to its length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::world {

inline constexpr std::size_t kMaxStages = 8, kMaxStageTextures = 64, kMaxTcMods = 8;

enum class TcGen : std::uint8_t { Base = 0, Lightmap = 1, Environment = 2 };
enum class TcModKind : std::uint8_t { Rotate, Scale, Scroll };

struct TcMod {
  TcModKind kind = TcModKind::Scroll;
  float a = 0, b = 0;  // rotate: degrees a second; scale: s, t; scroll: s, t a second
};

struct ShaderStage {
  float animationFrequency = 0;
  std::vector<std::string> textures;  // "$lightmap" and "$whiteimage" name no file
  std::vector<std::int32_t> textureIndices;  // in the level texture cache, −1 not loaded
  std::uint32_t sourceBlend = gpu::blend::One, destinationBlend = gpu::blend::Zero;
  std::uint32_t depthFunction = gpu::cmp::LessEqual;
  bool depthWrite = true;
  bool clamp = false;
  TcGen tcGen = TcGen::Base;
  std::vector<TcMod> tcMods;
  bool alphaTest = false;
  std::uint8_t alphaReference = 0;
  std::uint32_t alphaFunction = gpu::cmp::Always;
};

enum class ShaderCull : std::uint8_t { None = 1, Front = 2, Back = 3 };

struct WorldShader {
  std::string name;  // lower case
  std::vector<ShaderStage> stages;
  bool sky = false, nonsolid = false, playerclip = false;
  ShaderCull cull = ShaderCull::Back;
  bool texturesLoaded = false;
};

// Every shader parsed so far, found by name.
class ShaderLibrary {
 public:
  const std::vector<WorldShader>& Shaders() const { return shaders_; }
  WorldShader& operator[](std::size_t i) { return shaders_[i]; }
  // The index of the shader named `name` (without case), or −1.
  std::int32_t Find(std::string_view name) const;
  // Appends the shaders of `script`; a name already known (without case) keeps its first
  // definition.
  void Parse(std::string_view script);
  void Clear();

 private:
  std::vector<WorldShader> shaders_;
  std::unordered_map<std::string, std::int32_t> byName_;
};

}  // namespace vanta::world
