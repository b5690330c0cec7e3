// Making and deleting particle systems. Sizes are checked before anything is allocated: a
// fountain needs a frequency above 0 and a size above 0 (and, made with explicit batch counts,
// batches of at least one sprite that fit in its ring), snow a count of 0 or more that fits in
// memory.
#include <cstdint>
#include <memory>

#include "engine/camera/services.h"
#include "engine/image/services.h"
#include "engine/particles/system.h"
#include "platform/sys/machine.h"
#include "vanta/particles.h"

namespace vanta {

using namespace particles;

namespace {

bool CheckNew(int id) {
  if (id < 1 || id > MaxId) return RaiseError(error::OutOfRange), false;
  if (State().systems.Contains(id)) return RaiseError(error::Exists), false;
  return true;
}

bool FitsInMemory(std::uint64_t bytes) {
  const std::uint64_t available = sys::ReadPhysicalMemory().availableBytes;
  return available == 0 || bytes < available / 2;
}

// Lists `system` under `id`, in the place of any system listed there.
void Add(int id, int image, std::unique_ptr<ParticleSystem> system) {
  if (gpu::BaseTexture* texture = image::GetImageTexture(image)) {
    texture->AddRef();
    system->settings.texture = texture;
  }
  State().systems.Replace(id, std::move(system));
}

void CreateSnow(int id, int image, int count, float x, float y, float z, float width,
                float height, float depth, bool rising) {
  if (!CheckNew(id)) return;
  constexpr std::uint64_t FlakeBytes = 40;  // the flake and its vertex
  if (count < 0 || !FitsInMemory(static_cast<std::uint64_t>(count) * FlakeBytes)) {
    RaiseError(error::CreateFailed);
    return;
  }
  std::unique_ptr<ParticleSystem> storm = MakeSnowstorm(count, width, height, depth, rising);
  if (!storm) {
    RaiseError(error::CreateFailed);
    return;
  }
  shared::Placement& placement = storm->settings.placement;
  placement.position = {x, y - height / 4, z};
  placement.Rebuild();
  Add(id, image, std::move(storm));
  camera::PlaceForNewObject(y - height / 4 + z);
}

}  // namespace

void CreateParticles(int id, int image, int frequency, float size) {
  if (!CheckNew(id)) return;
  if (frequency <= 0 || !(size > 0)) {
    RaiseError(error::CreateFailed);
    return;
  }
  Add(id, image, MakeFountain(size));
  camera::PlaceForNewObject(size);
}

int CreateParticlesEx(int id, int flush, int discard, float size, int image) {
  // A batch larger than the ring could never be drawn.
  if (flush <= 0 || discard < flush || !(size > 0)) {
    RaiseError(error::CreateFailed);
    return 0;
  }
  Add(id, image, MakeFountain(size));
  return 1;
}

void CreateSnowParticles(int id, int image, int count, float x, float y, float z, float width,
                         float height, float depth) {
  CreateSnow(id, image, count, x, y, z, width, height, depth, false);
}

void CreateRisingParticles(int id, int image, int count, float x, float y, float z, float width,
                           float height, float depth) {
  CreateSnow(id, image, count, x, y, z, width, height, depth, true);
}

void DeleteParticles(int id) {
  if (FindListed(id)) State().systems.Remove(id);
}

int ParticlesExist(int id) { return State().systems.Contains(id) ? 1 : 0; }

}  // namespace vanta
