// Placing systems from 3-vectors of the vector store and writing their placement back into it.
#include "engine/particles/system.h"
#include "engine/vectors/access.h"
#include "vanta/particles.h"
#include "vanta/vectors.h"

namespace vanta {

using namespace particles;

namespace {

// Sets one vector of system `id`'s placement from 3-vector `vector` and rebuilds its matrix.
void PlaceFromVector(int id, int vector, maths::Vector3 shared::Placement::*part) {
  ParticleSystem* system = FindSystem(id);
  maths::Vector3 value;
  if (!system || !vectors::GetVector3(vector, value)) return;
  system->settings.placement.*part = value;
  system->settings.placement.Rebuild();
}

void WriteToVector(int vector, int id, maths::Vector3 shared::Placement::*part) {
  if (const ParticleSystem* system = FindSystem(id)) {
    const maths::Vector3& value = system->settings.placement.*part;
    SetVector3(vector, value.x, value.y, value.z);
  }
}

}  // namespace

void PositionParticlesAtVector(int id, int vector) {
  PlaceFromVector(id, vector, &shared::Placement::position);
}
void RotateParticlesByVector(int id, int vector) {
  PlaceFromVector(id, vector, &shared::Placement::rotation);
}
void GetParticlesPositionVector(int vector, int id) {
  WriteToVector(vector, id, &shared::Placement::position);
}
void GetParticlesRotationVector(int vector, int id) {
  WriteToVector(vector, id, &shared::Placement::rotation);
}

}  // namespace vanta
