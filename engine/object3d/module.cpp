// The 3D object module: numbered objects made of frames (limbs) carrying meshes, built from the
// built-in shapes or from other meshes and limbs, placed, animated and given render switches and
// materials; and the free-standing mesh table with the vertex-data lock through which programs
// read meshes. Drawing them is the object renderer's work (not here yet).
//
// This file holds the module's state and entries. Meshes keep a reference to each texture they
// show: a device refresh lets them go and takes them again from the image numbers afterwards.
#include "engine/object3d/module.h"

#include "engine/core/errors.h"
#include "engine/display/services.h"
#include "engine/image/services.h"
#include "engine/object3d/each_mesh.h"
#include "engine/object3d/effects/effect_table.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/render/buffer_pool.h"
#include "engine/object3d/render/layers.h"
#include "engine/object3d/render/renderer_state.h"

namespace vanta::object3d {

namespace {

void Construct() { State().device = display::GetDevice(); }

void Destruct() {
  render::ResetCache();
  render::ForgetSharedNodes();
  ObjectState& s = State();
  effects::ClearEffects();
  while (!s.objects.live.empty()) RemoveObject(s.objects.live.back());
  s.objects = {};
  s.meshes = {};
  s.lock = {};
  s.device = nullptr;
}

void PassCoreData(CoreData* data) { State().core = data; }

void Refresh(int mode) {
  if (mode == 0) {
    ForEveryMesh([](Mesh& mesh) {
      for (MeshTexture& t : mesh.textures) t.texture = TextureRef();
      for (MaterialRange& r : mesh.materialRanges) r.texture = TextureRef();
      mesh.slot.Reset();
    });
    for (std::int32_t id : State().objects.live)
      if (Object3D* object = ObjectAt(id)) object->buffersDirty = true;
    render::ForgetSharedNodes();
    render::ResetCache();
    effects::RefreshEffects(0, nullptr);
    State().device = nullptr;
  } else {
    Construct();
    effects::RefreshEffects(1, State().device);
    ForEveryMesh([](Mesh& mesh) {
      for (MeshTexture& t : mesh.textures)
        t.texture = TextureRef(t.imageId ? image::GetImageTexture(t.imageId) : nullptr);
    });
  }
}

}  // namespace

ObjectState& State() {
  static auto& state = *new ObjectState;
  return state;
}

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Basic3D];
  e.Constructor4 = [](core::Handle, core::Handle, core::Handle, core::Handle) { Construct(); };
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
  table.frame.ObjectUpdateAndDraw = render::UpdateAndDrawMainLayer;
  table.frame.ObjectSortedLayer = render::DrawSortedLayer;
  table.frame.ObjectOverlayLayer = render::DrawOverlayLayer;
}

}  // namespace vanta::object3d
