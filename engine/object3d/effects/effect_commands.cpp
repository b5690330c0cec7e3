// The effect commands: loading, deleting, techniques, constants by name, the parameter list and
// the error list.
#include "engine/object3d/effects/effect_table.h"
#include "engine/object3d/effects/effect_textures.h"
#include "engine/object3d/effects/include_files.h"
#include "engine/object3d/effects/media_text.h"
#include "engine/object3d/object_state.h"
#include "engine/vectors/access.h"
#include "vanta/effect.h"

namespace vanta {

using namespace object3d::effects;

namespace {

// The parameter `name` of effect `id` for a constant command: it stops being automatic.
int ConstantParameter(EffectRecord& record, const char* name) {
  const int index = name ? record.effect->ParameterIndex(name) : -1;
  if (index >= 0) record.automatic[static_cast<std::size_t>(index)] = Automatic::None;
  return index;
}

template <typename Set>
void SetConstant(int id, const char* name, Set set) {
  EffectRecord* record = FindEffect(id);
  if (!record || !record->effect) return;
  const int index = ConstantParameter(*record, name);
  if (index >= 0) set(*record->effect, index);
}

}  // namespace

void LoadEffect(const char* file, int id, int loadTextures) {
  if (!CheckEffectId(id)) return;
  EffectTables& tables = Tables();
  if (tables.effects.count(id)) {
    RaiseError(error::EffectExists);
    return;
  }
  const auto source = ReadMediaText(file);
  if (!source) return;
  gpu::Device* device = object3d::State().device;
  if (!device) {
    RaiseError(error::CreationFailed);
    return;
  }
  auto made = gfxutil::Effect::Create(*device, source->text, source->path, IncludeOpenerFor(source->path));
  if (!made) {
    std::vector<std::string>& lines = tables.errors[id];
    lines.clear();
    std::string_view log = made.error();
    while (!log.empty()) {
      const std::size_t end = log.find('\n');
      if (end != 0) lines.emplace_back(log.substr(0, end));
      log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
    }
    RaiseError(error::CreationFailed);
    return;
  }
  auto record = std::make_unique<EffectRecord>();
  record->fileName = file;
  record->effect = std::move(made).value();
  record->text = record->effect->Source();
  record->path = source->path;
  record->loadTextures = loadTextures == 1;
  for (const gfxutil::EffectParameter& p : record->effect->Syntax().parameters)
    record->automatic.push_back(p.kind == gfxutil::EffectParameterKind::Numeric ? AutomaticFor(p) : Automatic::None);
  if (record->loadTextures) LoadEffectTextures(*record);
  tables.errors.erase(id);
  tables.effects[id] = std::move(record);
}

void DeleteEffect(int id) {
  if (!FindEffect(id)) return;
  DetachEffect(id);
  Tables().effects.erase(id);
}

int EffectExist(int id) {
  if (!CheckEffectId(id)) return 0;
  return Tables().effects.count(id) ? 1 : 0;
}

void SetEffectTechnique(int id, const char* name) {
  EffectRecord* record = FindEffect(id);
  if (record && record->effect && name) record->effect->SetTechnique(name);
}

void SetEffectConstantBoolean(int id, const char* name, int value) {
  SetConstant(id, name, [value](gfxutil::Effect& e, int index) {
    const float v = value != 0 ? 1.0f : 0.0f;
    e.SetValues(index, {&v, 1});
  });
}

void SetEffectConstantInteger(int id, const char* name, int value) {
  SetConstant(id, name, [value](gfxutil::Effect& e, int index) {
    const float v = static_cast<float>(value);
    e.SetValues(index, {&v, 1});
  });
}

void SetEffectConstantFloat(int id, const char* name, float value) {
  SetConstant(id, name, [value](gfxutil::Effect& e, int index) { e.SetValues(index, {&value, 1}); });
}

void SetEffectConstantVector(int id, const char* name, int vectorId) {
  maths::Vector4 v;
  if (!FindEffect(id) || !vectors::GetVector4(vectorId, v)) return;
  SetConstant(id, name, [&v](gfxutil::Effect& e, int index) {
    const float values[4] = {v.x, v.y, v.z, v.w};
    e.SetValues(index, values);
  });
}

void SetEffectConstantMatrix(int id, const char* name, int matrixId) {
  maths::Matrix m;
  if (!FindEffect(id) || !vectors::GetMatrix(matrixId, m)) return;
  SetConstant(id, name, [&m](gfxutil::Effect& e, int index) {
    gpu::Matrix out;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) out.m[r][c] = m.m[r][c];
    e.SetMatrix(index, out);
  });
}

void SetEffectTransposeOn(int id) {
  if (EffectRecord* record = FindEffect(id)) record->transposeMatrices = true;
}

void SetEffectTransposeOff(int id) {
  if (EffectRecord* record = FindEffect(id)) record->transposeMatrices = false;
}

void PerformChecklistForEffectValues(int id) {
  EffectRecord* record = FindEffect(id);
  if (!record || !record->effect) return;
  std::vector<std::string> names;
  std::vector<std::array<int, 3>> values;
  const auto& parameters = record->effect->Syntax().parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int index = static_cast<int>(i);
    names.push_back(parameters[i].name.empty() ? "<noname>" : parameters[i].name);
    const Automatic a = record->automatic[i];
    values.push_back({record->effect->ParameterClass(index), record->effect->ParameterType(index),
                      a != Automatic::None && a != Automatic::Known ? 1 : 0});
  }
  FillResultList(names, &values);
}

void ListEffectErrors(int id) {
  if (!CheckEffectId(id)) return;
  const auto found = Tables().errors.find(id);
  FillResultList(found == Tables().errors.end() ? std::vector<std::string>() : found->second, nullptr);
}

}  // namespace vanta
