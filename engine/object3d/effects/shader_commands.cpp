// The shader file commands: assembly files into the vertex and pixel shader tables, and shaders
// attached to objects.
#include "engine/object3d/each_mesh.h"
#include "engine/object3d/effects/effect_table.h"
#include "engine/object3d/effects/media_text.h"
#include "platform/gfxutil/shader_assembly.h"
#include "vanta/effect.h"

namespace vanta {

using namespace object3d;
using namespace object3d::effects;

namespace {

namespace error {
using namespace effects::error;
inline constexpr int NoShader = 7708;
}

void LoadShader(const char* file, int id, bool vertex) {
  if (!CheckShaderId(id)) return;
  const auto source = ReadMediaText(file);
  if (!source) return;
  auto bytecode = gfxutil::AssembleShader(source->text);
  if (!bytecode) {
    RaiseError(error::AssemblyFailed);
    return;
  }
  gpu::Device* device = State().device;
  ShaderFile made;
  made.bytecode = std::move(bytecode).value();
  const gpu::Result result =
      !device  ? gpu::Result::InvalidCall
      : vertex ? device->CreateVertexShader(made.bytecode.data(), made.bytecode.size(), made.vertex)
               : device->CreatePixelShader(made.bytecode.data(), made.bytecode.size(), made.pixel);
  if (result != gpu::Result::Ok) {
    RaiseError(error::CreationFailed);
    return;
  }
  ShaderFile& slot = (vertex ? Tables().vertexShaders : Tables().pixelShaders)[static_cast<std::size_t>(id)];
  ReleaseShader(slot);
  slot = std::move(made);
}

void DeleteShader(int id, bool vertex) {
  if (!CheckShaderId(id)) return;
  ShaderFile& slot = (vertex ? Tables().vertexShaders : Tables().pixelShaders)[static_cast<std::size_t>(id)];
  DetachShader(id, vertex);
  ReleaseShader(slot);
  slot = {};
}

// Attaches shader `id` (or, with -1, none) to every mesh of the object.
void AttachShader(int objectId, int id, bool vertex) {
  if (id >= 0) {
    if (!FindObject(objectId) || !CheckShaderId(id)) return;
    if ((vertex ? Tables().vertexShaders : Tables().pixelShaders)[static_cast<std::size_t>(id)].bytecode.empty()) {
      RaiseError(error::NoShader);
      return;
    }
  }
  ForEachMeshOf(objectId, [&](Mesh& mesh) { (vertex ? mesh.vertexShaderId : mesh.pixelShaderId) = id; });
}

}  // namespace

void LoadVertexShader(const char* file, int id) { LoadShader(file, id, true); }
void LoadPixelShader(const char* file, int id) { LoadShader(file, id, false); }
void DeleteVertexShader(int id) { DeleteShader(id, true); }
void DeletePixelShader(int id) { DeleteShader(id, false); }
void SetObjectVertexShader(int objectId, int id) { AttachShader(objectId, id, true); }
void SetObjectPixelShader(int objectId, int id) { AttachShader(objectId, id, false); }
void SetObjectVertexShaderOff(int objectId) { AttachShader(objectId, -1, true); }
void SetObjectPixelShaderOff(int objectId) { AttachShader(objectId, -1, false); }

}  // namespace vanta
