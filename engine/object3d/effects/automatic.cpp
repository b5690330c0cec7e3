// Automatic parameters (see automatic.h).
#include "engine/object3d/effects/automatic.h"

#include <cmath>
#include <string_view>

#include "engine/object3d/effects/effect_table.h"
#include "engine/object3d/records.h"
#include "platform/gfxutil/effect_tokens.h"
#include "platform/win/win.h"

namespace vanta::object3d::effects {
namespace {

struct Name {
  const char* name;
  Automatic automatic;
};

constexpr Name kNames[] = {
    {"world", Automatic::World}, {"view", Automatic::View}, {"projection", Automatic::Projection},
    {"worldview", Automatic::WorldView}, {"viewprojection", Automatic::ViewProjection},
    {"worldviewprojection", Automatic::WorldViewProjection}, {"worldit", Automatic::WorldInverse},
    {"worldinverse", Automatic::WorldInverse}, {"viewit", Automatic::ViewInverse},
    {"viewinverse", Automatic::ViewInverse}, {"worldviewit", Automatic::WorldViewInverse},
    {"worldviewinverse", Automatic::WorldViewInverse}, {"worldtranspose", Automatic::WorldTranspose},
    {"viewtranspose", Automatic::ViewTranspose}, {"projectiontranspose", Automatic::ProjectionTranspose},
    {"viewprojectiontranspose", Automatic::ViewProjectionTranspose},
    {"worldviewprojectiontranspose", Automatic::WorldViewProjectionTranspose},
    {"worldinversetranspose", Automatic::WorldInverseTranspose},
    {"viewinversetranspose", Automatic::ViewInverseTranspose}, {"uidirectional", Automatic::LightDirection},
    {"directionalight", Automatic::LightDirection}, {"uidirectionalinv", Automatic::LightDirectionInObject},
    {"uiposition", Automatic::LightPosition}, {"pointlight", Automatic::LightPosition},
    {"spotlight", Automatic::LightPosition}, {"cameraposition", Automatic::CameraPosition},
    {"eyeposition", Automatic::CameraPosition}, {"time", Automatic::Time}, {"sintime", Automatic::SinTime},
    {"alphaoverride", Automatic::AlphaOverride}, {"xfile", Automatic::Known},
};

Automatic Named(std::string_view name) {
  for (const Name& n : kNames)
    if (gfxutil::EqualsNoCase(name, n.name)) return n.automatic;
  return Automatic::None;
}

maths::Matrix FromDevice(gpu::Device& device, gpu::TransformType type) {
  gpu::Matrix m;
  device.GetTransform(type, m);
  maths::Matrix out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[r][c] = m.m[r][c];
  return out;
}

maths::Matrix Inverted(const maths::Matrix& m) {
  maths::Matrix out = maths::Identity();
  maths::Inverse(out, m);
  return out;
}

// Light 0 as direction and position, each with its w.
struct LightValues {
  maths::Vector4 direction, position;
};

LightValues LightOf(gpu::Device& device, const maths::Matrix& world) {
  gpu::Light light;
  device.GetLight(0, light);
  const maths::Vector3 position{light.position.x, light.position.y, light.position.z};
  LightValues values;
  if (light.type == gpu::LightType::Directional) {
    const maths::Vector3 d = maths::Normalize(maths::Vector3{light.direction.x, light.direction.y, light.direction.z});
    values.direction = {d.x, d.y, d.z, 0};
    values.position = {-1000 * d.x, -1000 * d.y, -1000 * d.z, 1};
  } else {
    const maths::Vector3 d = maths::Normalize(maths::Vector3{world.m[3][0], world.m[3][1], world.m[3][2]} - position);
    values.direction = {d.x, d.y, d.z, 1};
    values.position = {position.x, position.y, position.z, 1};
  }
  return values;
}

}  // namespace

Automatic AutomaticFor(const gfxutil::EffectParameter& parameter) {
  for (const gfxutil::EffectAnnotation& a : parameter.annotations) {
    for (const char* light : {"UIDirectional", "UIDirectionalInv", "UIPosition"})
      if (gfxutil::EqualsNoCase(a.name, light)) return Named(light);
    if (gfxutil::EqualsNoCase(a.name, "Object") || gfxutil::EqualsNoCase(a.name, "UIObject"))
      if (const Automatic named = Named(a.text); named != Automatic::None) return named;
  }
  return Named(parameter.semantic);
}

void SetAutomaticValues(EffectRecord& record, gpu::Device& device, const maths::Matrix& world, const Mesh* mesh) {
  gfxutil::Effect& effect = *record.effect;
  const maths::Matrix view = FromDevice(device, gpu::ts::View), projection = FromDevice(device, gpu::ts::Projection);
  const maths::Matrix worldView = maths::Multiply(world, view), viewProjection = maths::Multiply(view, projection);
  const maths::Matrix all = maths::Multiply(worldView, projection);
  const maths::Matrix worldInverse = Inverted(world), viewInverse = Inverted(view);
  const LightValues light = LightOf(device, world);
  const float seconds = static_cast<float>(win::TimeGetTime()) / 1000.0f;

  const auto setMatrix = [&](int index, const maths::Matrix& m) {
    const maths::Matrix given = record.transposeMatrices ? maths::Transpose(m) : m;
    gpu::Matrix out;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) out.m[r][c] = given.m[r][c];
    effect.SetMatrix(index, out);
  };
  const auto setVector = [&](int index, const maths::Vector4& v) {
    const float values[4] = {v.x, v.y, v.z, v.w};
    effect.SetValues(index, values);
  };
  for (std::size_t i = 0; i < record.automatic.size(); ++i) {
    const int index = static_cast<int>(i);
    switch (record.automatic[i]) {
      case Automatic::World: setMatrix(index, world); break;
      case Automatic::View: setMatrix(index, view); break;
      case Automatic::Projection: setMatrix(index, projection); break;
      case Automatic::WorldView: setMatrix(index, worldView); break;
      case Automatic::ViewProjection: setMatrix(index, viewProjection); break;
      case Automatic::WorldViewProjection: setMatrix(index, all); break;
      case Automatic::WorldInverse: setMatrix(index, worldInverse); break;
      case Automatic::ViewInverse: setMatrix(index, viewInverse); break;
      case Automatic::WorldViewInverse: setMatrix(index, Inverted(worldView)); break;
      case Automatic::WorldTranspose: setMatrix(index, maths::Transpose(world)); break;
      case Automatic::ViewTranspose: setMatrix(index, maths::Transpose(view)); break;
      case Automatic::ProjectionTranspose: setMatrix(index, maths::Transpose(projection)); break;
      case Automatic::ViewProjectionTranspose: setMatrix(index, maths::Transpose(viewProjection)); break;
      case Automatic::WorldViewProjectionTranspose: setMatrix(index, maths::Transpose(all)); break;
      case Automatic::WorldInverseTranspose: setMatrix(index, maths::Transpose(worldInverse)); break;
      case Automatic::ViewInverseTranspose: setMatrix(index, maths::Transpose(viewInverse)); break;
      case Automatic::LightDirection: setVector(index, light.direction); break;
      case Automatic::LightDirectionInObject: {
        const maths::Vector4& d = light.direction;
        const maths::Matrix& m = worldInverse;
        const maths::Vector3 inObject = maths::Normalize(maths::Vector3{
            d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0], d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
            d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]});
        setVector(index, {inObject.x, inObject.y, inObject.z, d.w});
        break;
      }
      case Automatic::LightPosition: setVector(index, light.position); break;
      case Automatic::CameraPosition:
        setVector(index, {viewInverse.m[3][0], viewInverse.m[3][1], viewInverse.m[3][2], 1});
        break;
      case Automatic::Time: setVector(index, {seconds, 0, 0, 0}); break;
      case Automatic::SinTime: setVector(index, {std::sin(seconds), 0, 0, 0}); break;
      case Automatic::AlphaOverride:
        if (mesh && mesh->useTextureFactor)
          setVector(index, {static_cast<float>(mesh->textureFactor >> 24) / 255.0f, 0, 0, 0});
        break;
      case Automatic::None: case Automatic::Known: break;
    }
  }
}

}  // namespace vanta::object3d::effects
