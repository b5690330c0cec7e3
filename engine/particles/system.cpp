// The system list, the checks of every command and colour packing.
#include "engine/particles/system.h"

#include <bit>

#include "engine/display/services.h"
#include "engine/shared/release.h"

namespace vanta::particles {

// Drops the texture reference that Add took when the system was listed.
ParticleSystem::~ParticleSystem() { shared::ReleaseAndClear(settings.texture); }

ParticleState& State() {
  // Allocated on first call and never deleted, so the state stays usable whatever order static
  // objects are torn down in.
  static auto& state = *new ParticleState;
  return state;
}

gpu::Device* Device() { return display::GetDevice(); }

ParticleSystem* FindListed(int id) {
  ParticleSystem* system = State().systems.Find(id);
  if (!system) RaiseError(error::Missing);
  return system;
}

ParticleSystem* FindSystem(int id) {
  if (id < 1 || id > MaxId) {
    RaiseError(error::OutOfRange);
    return nullptr;
  }
  return FindListed(id);
}

std::uint32_t PackColour(const Colour4& c) {
  auto channel = [](float v) -> std::uint32_t {
    // `!(v > 0)` sends negatives and NaN to 0. Others round to nearest: 0.5 gives 128.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint32_t>(v * 255 + 0.5f);
  };
  return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

void DrawSprites(gpu::Device& device, CoreData* core, const std::vector<SpriteVertex>& vertices,
                 float size, float minPixels, float maxPixels) {
  // Float settings go to the device as their bit patterns. With only scale C at 1, the on-screen
  // size falls off with distance, within the pixel limits.
  const std::pair<gpu::RenderStateType, std::uint32_t> states[] = {
      {gpu::rs::PointSpriteEnable, 1},
      {gpu::rs::PointScaleEnable, 1},
      {gpu::rs::PointSize, std::bit_cast<std::uint32_t>(size)},
      {gpu::rs::PointSizeMin, std::bit_cast<std::uint32_t>(minPixels)},
      {gpu::rs::PointSizeMax, std::bit_cast<std::uint32_t>(maxPixels)},
      {gpu::rs::PointScaleA, 0},
      {gpu::rs::PointScaleB, 0},
      {gpu::rs::PointScaleC, std::bit_cast<std::uint32_t>(1.0f)}};
  for (const auto& [state, value] : states) device.SetRenderState(state, value);
  device.SetFVF(SpriteFvf);
  // Counts the draw only when there were vertices, the draw succeeded and core data was passed.
  if (!vertices.empty() &&
      gpu::Succeeded(device.DrawPrimitiveUP(gpu::PrimitiveType::PointList,
                                            static_cast<std::uint32_t>(vertices.size()),
                                            vertices.data(), sizeof(SpriteVertex))) &&
      core) {
    core->PrimitiveCount += static_cast<std::int32_t>(vertices.size());
    core->DrawCallCount += 1;
  }
  // Turned off so later draws of other objects are not drawn as sprites.
  device.SetRenderState(gpu::rs::PointSpriteEnable, 0);
  device.SetRenderState(gpu::rs::PointScaleEnable, 0);
}

}  // namespace vanta::particles
