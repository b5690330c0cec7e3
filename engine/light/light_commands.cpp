// Making, shaping, colouring and placing lights, and reading them.
#include <algorithm>
#include <cmath>

#include "engine/light/light_state.h"
#include "engine/shared/maths/maths.h"
#include "vanta/light.h"

namespace vanta {

using namespace light;

namespace {

// Calls change(record) for light `id` when it passes its checks, then applies it.
template <typename Change>
void ChangeLight(int id, Change change) {
  if (LightRecord* record = FindLight(id)) {
    change(*record);
    ApplyLight(id, *record);
  }
}

template <typename Read>
auto ReadLight(int id, Read read) -> decltype(read(std::declval<const LightRecord&>())) {
  const LightRecord* record = FindLight(id);
  return record ? read(*record) : decltype(read(*record)){};
}

gpu::ColourValue Colour255(int a, int r, int g, int b) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}

bool CheckMade(int id) {
  if (static_cast<std::uint32_t>(id) > MaxId) {
    RaiseError(error::LightNumberInvalid);
    return false;
  }
  if (id == 0) {
    RaiseError(error::LightZero);
    return false;
  }
  return true;
}

}  // namespace

void MakeLight(int id) {
  if (!CheckMade(id)) return;
  if (State().lights.contains(id)) {
    RaiseError(error::LightExists);
    return;
  }
  LightRecord record;
  MakePoint(record, {0, 0, 0});
  ApplyLight(id, State().lights.emplace(id, record).first->second);
}

void DeleteLight(int id) {
  if (!CheckMade(id) || !FindLight(id)) return;
  if (gpu::Device* device = Device()) device->LightEnable(static_cast<std::uint32_t>(id), false);
  State().lights.erase(id);
}

int LightExist(int id) { return State().lights.contains(id) ? 1 : 0; }

void SetPointLight(int id, float x, float y, float z) {
  ChangeLight(id, [&](LightRecord& r) { MakePoint(r, {x, y, z}); });
}

void SetSpotLight(int id, float inner, float outer) {
  ChangeLight(id, [&](LightRecord& r) {
    gpu::Light& l = r.light;
    r.kind = Spot;
    l.type = gpu::LightType::Spot;
    l.diffuse = {1, 1, 1, 0};
    l.specular = {1, 1, 1, 1};
    l.position = {0, 0, 0};
    l.direction = {0, -1, 0};
    l.range = r.range;
    l.attenuation0 = 1;
    l.falloff = 1;
    // The device takes 0 <= inner <= outer <= 180 degrees only.
    outer = std::clamp(outer, 0.0f, 180.0f);
    l.theta = maths::Radians(std::clamp(inner, 0.0f, outer));
    l.phi = maths::Radians(outer);
  });
}

void SetDirectionalLight(int id, float x, float y, float z) {
  if (x == 0 && y == 0 && z == 0) {  // no direction: the light keeps its own
    FindLight(id);
    return;
  }
  ChangeLight(id, [&](LightRecord& r) { MakeDirectional(r, {x, y, z}); });
}

void SetLightRange(int id, float range) {
  if (!(range > 0)) {
    FindLight(id);
    return;
  }
  ChangeLight(id, [&](LightRecord& r) { SetRange(r, range); });
}

void ColourLight(int id, int r, int g, int b) {
  ChangeLight(id, [&](LightRecord& record) {
    const float alpha = record.light.diffuse.a;
    record.light.diffuse = Colour255(0, r, g, b);
    record.light.diffuse.a = alpha;
  });
}
void ColourLight(int id, std::uint32_t rgb) {
  ColourLight(id, static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
              static_cast<int>(rgb & 0xFF));
}

void SetLightSpecular(int id, int a, int r, int g, int b) {
  if (LightRecord* record = FindLight(id)) record->light.specular = Colour255(a, r, g, b);
}
void SetLightAmbient(int id, int a, int r, int g, int b) {
  if (LightRecord* record = FindLight(id)) record->light.ambient = Colour255(a, r, g, b);
}

void PositionLight(int id, float x, float y, float z) {
  ChangeLight(id, [&](LightRecord& r) { r.light.position = {x, y, z}; });
}

void RotateLight(int id, float x, float y, float z) {
  ChangeLight(id, [&](LightRecord& r) {
    const maths::Matrix turn = maths::Multiply(
        maths::Multiply(maths::RotationX(maths::Radians(x)), maths::RotationY(maths::Radians(y))),
        maths::RotationZ(maths::Radians(z)));
    const maths::Vector3 d = maths::TransformNormal({0, 0, 1}, turn);
    r.light.direction = {d.x, d.y, d.z};
  });
}

void PointLight(int id, float x, float y, float z) {
  ChangeLight(id, [&](LightRecord& r) {
    const gpu::Vector3& p = r.light.position;
    const maths::Vector3 towards{x - p.x, y - p.y, z - p.z};
    if (maths::LengthSquared(towards) == 0) return;  // at the light itself: no direction
    const maths::Vector3 d = maths::Normalize(towards);
    r.light.direction = {d.x, d.y, d.z};
  });
}

void HideLight(int id) {
  ChangeLight(id, [](LightRecord& r) { r.enabled = false; });
}
void ShowLight(int id) {
  ChangeLight(id, [](LightRecord& r) { r.enabled = true; });
}

int LightType(int id) {
  const LightRecord* record = FindLight(id);
  return record ? record->kind : -1;
}
float LightPositionX(int id) { return ReadLight(id, [](auto& r) { return r.light.position.x; }); }
float LightPositionY(int id) { return ReadLight(id, [](auto& r) { return r.light.position.y; }); }
float LightPositionZ(int id) { return ReadLight(id, [](auto& r) { return r.light.position.z; }); }
float LightDirectionX(int id) {
  return ReadLight(id, [](auto& r) { return r.light.direction.x; });
}
float LightDirectionY(int id) {
  return ReadLight(id, [](auto& r) { return r.light.direction.y; });
}
float LightDirectionZ(int id) {
  return ReadLight(id, [](auto& r) { return r.light.direction.z; });
}
int LightVisible(int id) { return ReadLight(id, [](auto& r) { return r.enabled ? 1 : 0; }); }
float LightRange(int id) { return ReadLight(id, [](auto& r) { return r.range; }); }

}  // namespace vanta
