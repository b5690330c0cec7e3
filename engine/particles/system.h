// The particle module's records: the settings every system keeps, the two kinds of system
// behind one number space (fountains and snow), the list of systems, and the checks every
// command runs on its number.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/shared/id_list.h"
#include "engine/shared/placement.h"
#include "engine/shared/rand15.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::particles {

struct Colour4 {
  float r = 1, g = 1, b = 1, a = 1;
};

struct SpriteVertex {
  float x, y, z;
  std::uint32_t colour;
};
inline constexpr std::uint32_t SpriteFvf = gpu::fvf::XYZ | gpu::fvf::Diffuse;

struct Settings {
  shared::Placement placement;
  gpu::BaseTexture* texture = nullptr;  // holds a reference
  bool visible = true, blendEnabled = true;
  std::int32_t blendMode = -1;
  float blendAlpha = -1;  // percent; below 0 the blend mode applies
  float gravity = 5, jitter = 0;
  std::int32_t lifePercent = 100, floorEnabled = 1, emissionCount = 4;
  float timeStep = 0.005f, emitVelocity = 4, clock = 0, pointSize = 0;
  float emitOrigin[3] = {0, 0, 0};
  Colour4 colour;
};

class ParticleSystem {
 public:
  virtual ~ParticleSystem();
  // Moves the system on by one frame: called once a frame, however many views draw it.
  virtual void Advance() = 0;
  // Draws the system as it stands, in the current view.
  virtual void Draw(gpu::Device& device, CoreData* core) = 0;
  virtual bool IsSnow() const = 0;

  Settings settings;
};

struct ParticleState {
  shared::IdList<ParticleSystem> systems;
  CoreData* core = nullptr;
  shared::Rand15 random;
};

ParticleState& State();
gpu::Device* Device();  // the display's device, or null

namespace error {
inline constexpr int Exists = 7101, Missing = 7102, OutOfRange = 7104, CreateFailed = 7105;
}
inline constexpr std::int32_t MaxId = 22000000;

// System `id`: 7104 outside 1 ... 22 000 000, 7102 when missing; null then.
ParticleSystem* FindSystem(int id);
// System `id` without the range check (the commands the module checks for existence only).
ParticleSystem* FindListed(int id);

// Packs a colour as 32-bit ARGB, each channel clamped to 0 ... 1.
std::uint32_t PackColour(const Colour4& c);

// Draws `vertices` as one list of point sprites `size` world units across, kept within
// minPixels ... maxPixels on the screen, and counts the draw; point sprites are off afterwards.
void DrawSprites(gpu::Device& device, CoreData* core, const std::vector<SpriteVertex>& vertices,
                 float size, float minPixels, float maxPixels);

std::unique_ptr<ParticleSystem> MakeFountain(float pointSize);
// Null when `count` flakes do not fit in memory.
std::unique_ptr<ParticleSystem> MakeSnowstorm(int count, float width, float height, float depth,
                                              bool rising);

}  // namespace vanta::particles
