// Parameters the engine sets before every draw, found by semantic or annotation, and the values
// it sets: the device's transforms and their products, inverses and transposes, light 0, the
// camera's position and the time.
#pragma once

#include <cstdint>

#include "engine/shared/maths/maths.h"
#include "platform/gfxutil/effect_syntax.h"
#include "platform/gpu/gpu.h"

namespace vanta::object3d {
struct Mesh;
}

namespace vanta::object3d::effects {

enum class Automatic : std::uint8_t {
  None, World, View, Projection, WorldView, ViewProjection, WorldViewProjection, WorldInverse,
  ViewInverse, WorldViewInverse, WorldTranspose, ViewTranspose, ProjectionTranspose,
  ViewProjectionTranspose, WorldViewProjectionTranspose, WorldInverseTranspose,
  ViewInverseTranspose, LightDirection, LightDirectionInObject, LightPosition, CameraPosition,
  Time, SinTime, AlphaOverride,
  Known,  // a name the engine knows and sets nothing for ("xfile")
};

// What the engine sets `parameter` to: annotations first ("UIDirectional", "UIDirectionalInv",
// "UIPosition", or "Object" / "UIObject" naming a semantic), then the semantic; names compare
// without case.
Automatic AutomaticFor(const gfxutil::EffectParameter& parameter);

struct EffectRecord;

// Sets every automatic parameter of `record` from the device (world `world` for the object
// drawn, light 0, view and projection) and from `mesh` when there is one.
void SetAutomaticValues(EffectRecord& record, gpu::Device& device, const maths::Matrix& world, const Mesh* mesh);

}  // namespace vanta::object3d::effects
