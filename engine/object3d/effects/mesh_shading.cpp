// Drawing meshes through effects and shader files (see mesh_shading.h).
#include "engine/object3d/effects/mesh_shading.h"

#include "engine/object3d/effects/effect_table.h"
#include "engine/object3d/object_state.h"

namespace vanta::object3d::effects {
namespace {

EffectRecord* EffectOf(const Mesh& mesh) {
  if (mesh.effectId < 1) return nullptr;
  const auto found = Tables().effects.find(mesh.effectId);
  return found != Tables().effects.end() && found->second->effect ? found->second.get() : nullptr;
}

void BindMeshTextures(gfxutil::Effect& effect, const Mesh& mesh) {
  std::vector<gpu::BaseTexture*> textures;
  for (const MeshTexture& t : mesh.textures) textures.push_back(t.texture.get());
  effect.SetMeshTextures(textures);
}

}  // namespace

int BeginMeshEffect(const Mesh& mesh, const maths::Matrix& world) {
  EffectRecord* record = EffectOf(mesh);
  gpu::Device* device = State().device;
  if (!record || !device) return 0;
  BindMeshTextures(*record->effect, mesh);
  SetAutomaticValues(*record, *device, world, &mesh);
  return record->effect->Begin();
}

bool BeginMeshEffectPass(const Mesh& mesh, int pass) {
  EffectRecord* record = EffectOf(mesh);
  return record && record->effect->BeginPass(pass);
}

void EndMeshEffect(const Mesh& mesh) {
  if (EffectRecord* record = EffectOf(mesh)) record->effect->End();
}

void ApplyMeshShaders(const Mesh& mesh) {
  gpu::Device* device = State().device;
  if (!device) return;
  const auto slot = [](std::int32_t id, auto& table) {
    return id >= 0 && static_cast<std::size_t>(id) < ShaderSlots ? &table[static_cast<std::size_t>(id)] : nullptr;
  };
  const ShaderFile* vertex = slot(mesh.vertexShaderId, Tables().vertexShaders);
  const ShaderFile* pixel = slot(mesh.pixelShaderId, Tables().pixelShaders);
  device->SetVertexShader(vertex ? vertex->vertex : nullptr);
  device->SetPixelShader(pixel ? pixel->pixel : nullptr);
}

}  // namespace vanta::object3d::effects
