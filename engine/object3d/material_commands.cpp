// Materials and colours: the four material colours and the specular power (of every material
// range where a mesh has them), a plain colour in place of the texture, vertex colours, and
// fading through the texture factor's alpha.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/object3d/each_mesh.h"
#include "engine/object3d/mesh.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

gpu::ColourValue ColourOf(std::uint32_t argb) {
  const auto channel = [argb](int shift) {
    return static_cast<float>((argb >> shift) & 0xFF) / 255.0f;
  };
  return {channel(16), channel(8), channel(0), channel(24)};
}

// Sets one colour (or the power) of the mesh's material, or of each range's where it has them.
void SetMaterialPart(int id, gpu::ColourValue gpu::Material::*part, std::uint32_t argb) {
  const gpu::ColourValue colour = ColourOf(argb);
  ForEachMeshOf(id, [&](Mesh& m) {
    m.useMaterial = true;
    if (m.materialRanges.empty()) m.material.*part = colour;
    for (MaterialRange& range : m.materialRanges) range.material.*part = colour;
  });
}

}  // namespace

void SetObjectDiffuse(int id, std::uint32_t argb) {
  SetMaterialPart(id, &gpu::Material::diffuse, argb);
}
void SetObjectAmbience(int id, std::uint32_t argb) {
  SetMaterialPart(id, &gpu::Material::ambient, argb);
}
void SetObjectSpecular(int id, std::uint32_t argb) {
  SetMaterialPart(id, &gpu::Material::specular, argb);
}
void SetObjectEmissive(int id, std::uint32_t argb) {
  SetMaterialPart(id, &gpu::Material::emissive, argb);
}

void SetObjectSpecularPower(int id, float power) {
  ForEachMeshOf(id, [&](Mesh& m) {
    m.useMaterial = true;
    if (m.materialRanges.empty()) m.material.power = power;
    for (MaterialRange& range : m.materialRanges) range.material.power = power;
  });
}

void ColourObject(int id, std::uint32_t argb) {
  ForEachMeshOf(id, [&](Mesh& m) {
    m.material = DefaultMaterial();
    m.material.diffuse = ColourOf(argb);
    m.useMaterial = true;
    SetStageImage(m, 0, 0);
    MeshTexture& stage = m.textures.front();
    stage.colourOp = gpu::top::SelectArg1;
    stage.colourArg1 = gpu::ta::Diffuse;
  });
}

void SetObjectVertexColour(int id, std::uint32_t argb, int mode) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object) return;
  if (object->IsInstance()) {
    // The renderer shows an instance's colour as the texture factor of its source's meshes.
    object->customData.resize(4);
    std::memcpy(object->customData.data(), &argb, 4);
    return;
  }
  for (Mesh* mesh : object->meshList) {
    if (mode != 1) {
      mesh->material.diffuse = ColourOf(argb);
      continue;
    }
    const VertexLayout layout = DecodeLayout(*mesh);
    if (layout.diffuse < 0) continue;
    for (std::int32_t v = 0; v < mesh->vertexCount; ++v) WriteWord(*mesh, v, layout.diffuse, argb);
    mesh->verticesDirty = true;
  }
}

void FadeObject(int id, float percent) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object) return;
  // Clamped before rounding, so no percent (not even a NaN) wraps the alpha byte.
  const float scaled = percent / 100 * 255;
  const auto alpha =
      static_cast<std::uint32_t>(scaled > 0 ? std::lround(std::min(scaled, 255.0f)) : 0L);
  if (object->IsInstance()) {
    object->instanceAlphaColour = (object->instanceAlphaColour & 0x00FFFFFFu) | (alpha << 24);
    object->instanceAlphaOn = true;
    object->transparentSorted = true;
    DeriveLayer(*object);
    return;
  }
  for (Mesh* mesh : object->meshList) {
    if (percent >= 100) {
      mesh->useTextureFactor = false;
      continue;
    }
    mesh->useTextureFactor = true;
    mesh->textureFactor = (mesh->textureFactor & 0x00FFFFFFu) | (alpha << 24);
    mesh->transparency = true;
  }
}

}  // namespace vanta
