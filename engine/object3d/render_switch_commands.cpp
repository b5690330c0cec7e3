// Render switches: fill, transparency, culling, filtering, lighting, fog, ambient light, depth
// reading and writing, depth bias, ghosting, the object's drawing layer, visibility and which
// cameras see it. Each acts on every mesh of the object unless it is an object flag.
#include <optional>

#include "engine/object3d/each_mesh.h"
#include "engine/object3d/mesh.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

// The device's filter code for a command's filter mode (0 point, 1 linear, 2 anisotropic), in
// unsigned arithmetic: any mode gives some code, which the device ignores when it is unknown.
std::uint32_t FilterCode(int mode) { return static_cast<std::uint32_t>(mode) + 1u; }

// Runs `change` on the object's flags (instances too).
template <typename Change>
void SetFlags(int id, Change change) {
  if (Object3D* object = FindObject(id, Instances::Accepted)) {
    change(*object);
    DeriveLayer(*object);
  }
}

}  // namespace

void SetObjectWireframe(int id, int on) {
  ForEachMeshOf(id, [&](Mesh& m) { m.wireframe = on == 1; });
}

void SetObjectTransparency(int id, int mode) {
  Object3D* object = ForEachMeshOf(id, [&](Mesh& m) {
    m.transparency = mode != 0;
    m.alphaTestRef = mode == 4 || mode == 6 ? 207 : 0;
  });
  if (!object) return;
  object->transparentSorted = mode == 2 || mode == 3 || mode == 5 || mode == 6;
  object->waterOrdered = mode == 5;
  DeriveLayer(*object);
}

void SetObjectCull(int id, int mode) {
  ForEachMeshOf(id, [&](Mesh& m) {
    m.culling = mode > 0;
    if (mode > 0) m.cullDirection = mode;
  });
}

void SetObjectFilter(int id, int stage, int mode) {
  ForEachMeshOf(id, [&](Mesh& m) {
    if (MeshTexture* t = TextureStage(m, stage)) t->magFilter = t->minFilter = FilterCode(mode);
  });
}
void SetObjectFilter(int id, int mode) { SetObjectFilter(id, 0, mode); }

void SetObjectLight(int id, int on) {
  ForEachMeshOf(id, [&](Mesh& m) { m.lighting = on == 1; });
}
void SetObjectFog(int id, int on) {
  ForEachMeshOf(id, [&](Mesh& m) { m.fog = on == 1; });
}
void SetObjectAmbient(int id, int on) {
  ForEachMeshOf(id, [&](Mesh& m) { m.ambient = on == 1; });
}

namespace {

// The switches a SetObject form names; the forms without the later ones leave those alone.
struct Switches {
  int fill, transparency, cull;
  std::optional<int> filter, light, fog, ambient;
};

void SetSwitches(int id, const Switches& s) {
  if (!ForEachMeshOf(id, [&](Mesh& m) {
        m.wireframe = s.fill == 0;
        m.culling = s.cull == 1;
        MeshTexture* t = TextureStage(m, 0);
        if (s.filter && t) t->magFilter = t->minFilter = FilterCode(*s.filter);
        if (s.light) m.lighting = *s.light == 1;
        if (s.fog) m.fog = *s.fog == 1;
        if (s.ambient) m.ambient = *s.ambient == 1;
      }))
    return;
  SetObjectTransparency(id, s.transparency);
}

}  // namespace

void SetObject(int id, int fill, int transparency, int cull, int filter, int light, int fog,
               int ambient) {
  SetSwitches(id, {fill, transparency, cull, filter, light, fog, ambient});
}
void SetObject(int id, int fill, int transparency, int cull, int filter, int light, int fog) {
  SetSwitches(id, {fill, transparency, cull, filter, light, fog, {}});
}
void SetObject(int id, int fill, int transparency, int cull, int filter, int light) {
  SetSwitches(id, {fill, transparency, cull, filter, light, {}, {}});
}
void SetObject(int id, int fill, int transparency, int cull, int filter) {
  SetSwitches(id, {fill, transparency, cull, filter, {}, {}, {}});
}
void SetObject(int id, int fill, int transparency, int cull) {
  SetSwitches(id, {fill, transparency, cull, {}, {}, {}, {}});
}

void DisableObjectZRead(int id) {
  ForEachMeshOf(id, [](Mesh& m) { m.depthRead = false; });
}
void EnableObjectZRead(int id) {
  ForEachMeshOf(id, [](Mesh& m) { m.depthRead = true; });
}
void DisableObjectZWrite(int id) {
  ForEachMeshOf(id, [](Mesh& m) { m.depthWrite = false; });
}
void EnableObjectZWrite(int id) {
  ForEachMeshOf(id, [](Mesh& m) { m.depthWrite = true; });
}

void SetObjectTextureMode(int id, int stage, int address, int mip) {
  ForEachMeshOf(id, [&](Mesh& m) {
    if (MeshTexture* t = TextureStage(m, stage)) {
      t->addressU = t->addressV = static_cast<std::uint32_t>(address);
      t->mipFilter = static_cast<std::uint32_t>(mip);
    }
  });
}
void SetObjectTextureMode(int id, int address, int mip) {
  SetObjectTextureMode(id, 0, address, mip);
}

void EnableObjectZBias(int id, float slopeScale, float bias) {
  ForEachMeshOf(id, [&](Mesh& m) {
    m.depthBiasOn = true;
    m.slopeScaleBias = slopeScale;
    m.depthBias = bias;
  });
}
void DisableObjectZBias(int id) {
  ForEachMeshOf(id, [](Mesh& m) {
    m.depthBiasOn = false;
    m.slopeScaleBias = m.depthBias = 0;
  });
}

void GhostObjectOn(int id, int mode) {
  Object3D* object = ForEachMeshOf(id, [&](Mesh& m) {
    m.ghost = true;
    if (mode != -1) m.ghostMode = mode;
  });
  if (!object) return;
  object->ghost = true;
  DeriveLayer(*object);
}
void GhostObjectOn(int id) { GhostObjectOn(id, -1); }
void GhostObjectOff(int id) {
  Object3D* object = ForEachMeshOf(id, [](Mesh& m) { m.ghost = false; });
  if (!object) return;
  object->ghost = false;
  DeriveLayer(*object);
}

void LockObjectOn(int id) {
  SetFlags(id, [](Object3D& o) { o.locked = true; });
}
void LockObjectOff(int id) {
  SetFlags(id, [](Object3D& o) { o.locked = false; });
}
void DisableObjectZDepth(int id) {
  SetFlags(id, [](Object3D& o) { o.noZDepth = true; });
}
void EnableObjectZDepth(int id) {
  SetFlags(id, [](Object3D& o) { o.noZDepth = false; });
}
void HideObject(int id) {
  SetFlags(id, [](Object3D& o) { o.visible = false; });
}
void ShowObject(int id) {
  SetFlags(id, [](Object3D& o) { o.visible = true; });
}
void SetObjectMask(int id, std::int32_t mask) {
  SetFlags(id, [&](Object3D& o) { o.cameraMask = mask; });
}

}  // namespace vanta
