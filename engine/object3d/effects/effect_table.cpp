// The effect and shader tables (see effect_table.h).
#include "engine/object3d/effects/effect_table.h"

#include "engine/object3d/each_mesh.h"
#include "engine/object3d/effects/effect_textures.h"

namespace vanta::object3d::effects {
namespace {

void MakeShader(ShaderFile& file, gpu::Device& device, bool vertex) {
  if (file.bytecode.empty()) return;
  if (vertex) device.CreateVertexShader(file.bytecode.data(), file.bytecode.size(), file.vertex);
  else device.CreatePixelShader(file.bytecode.data(), file.bytecode.size(), file.pixel);
}

}  // namespace

EffectTables& Tables() {
  static auto& tables = *new EffectTables;
  return tables;
}

bool CheckEffectId(std::int32_t id) {
  if (id >= 1 && id <= MaxEffectId) return true;
  RaiseError(error::EffectNumberInvalid);
  return false;
}

EffectRecord* FindEffect(std::int32_t id) {
  if (!CheckEffectId(id)) return nullptr;
  const auto found = Tables().effects.find(id);
  if (found == Tables().effects.end()) {
    RaiseError(error::EffectMissing);
    return nullptr;
  }
  return found->second.get();
}

bool CheckShaderId(std::int32_t id) {
  if (id >= 0 && static_cast<std::size_t>(id) < ShaderSlots) return true;
  RaiseError(error::ShaderNumberInvalid);
  return false;
}

void DetachEffect(std::int32_t id) {
  ForEveryMesh([id](Mesh& mesh) {
    if (mesh.effectId == id) mesh.effectId = 0;
  });
}

void DetachShader(std::int32_t id, bool vertex) {
  ForEveryMesh([id, vertex](Mesh& mesh) {
    std::int32_t& attached = vertex ? mesh.vertexShaderId : mesh.pixelShaderId;
    if (attached == id) attached = -1;
  });
}

void ReleaseShader(ShaderFile& file) {
  if (file.vertex) file.vertex->Release();
  if (file.pixel) file.pixel->Release();
  file.vertex = nullptr;
  file.pixel = nullptr;
}

void RefreshEffects(int mode, gpu::Device* device) {
  EffectTables& tables = Tables();
  for (auto& [id, record] : tables.effects) {
    if (mode == 0 && record->effect) {
      record->keptValues.clear();
      for (std::size_t i = 0; i < record->effect->Syntax().parameters.size(); ++i) {
        const auto values = record->effect->Values(static_cast<int>(i));
        record->keptValues.emplace_back(values.begin(), values.end());
      }
      const auto& techniques = record->effect->Syntax().techniques;
      if (!techniques.empty()) record->keptTechnique = techniques[static_cast<std::size_t>(record->effect->Technique())].name;
      record->effect.reset();
    } else if (mode == 1 && device && !record->effect) {
      auto made = gfxutil::Effect::Create(*device, record->text);
      if (!made) continue;
      record->effect = std::move(made).value();
      for (std::size_t i = 0; i < record->keptValues.size(); ++i)
        record->effect->SetValues(static_cast<int>(i), record->keptValues[i]);
      record->effect->SetTechnique(record->keptTechnique);
      if (record->loadTextures) LoadEffectTextures(*record);
    }
  }
  for (bool vertex : {true, false}) {
    for (ShaderFile& file : vertex ? tables.vertexShaders : tables.pixelShaders) {
      ReleaseShader(file);
      if (mode == 1 && device) MakeShader(file, *device, vertex);
    }
  }
}

void ClearEffects() {
  EffectTables& tables = Tables();
  tables.effects.clear();
  tables.errors.clear();
  for (ShaderFile& file : tables.vertexShaders) ReleaseShader(file);
  for (ShaderFile& file : tables.pixelShaders) ReleaseShader(file);
  tables.vertexShaders = {};
  tables.pixelShaders = {};
}

}  // namespace vanta::object3d::effects
