// Textures of objects: an image on a texture stage of every mesh, and scrolling or scaling the
// texture coordinates of one coordinate set.
#include "engine/object3d/each_mesh.h"
#include "engine/object3d/mesh.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

constexpr int MaxEditedSet = 2;  // scroll and scale reach sets 0 ... 2

// Applies `edit(u, v)` to coordinate set `set` of every vertex that has it.
template <typename Edit>
void EditCoordinates(int id, int set, Edit edit) {
  if (set < 0 || set > MaxEditedSet) {
    FindObject(id);  // the id's errors still count
    return;
  }
  ForEachMeshOf(id, [&](Mesh& m) {
    const VertexLayout layout = DecodeLayout(m);
    const int at = layout.texCoord[static_cast<std::size_t>(set)];
    if (at < 0 || layout.texCoordFloats[static_cast<std::size_t>(set)] < 2) return;
    for (std::int32_t v = 0; v < m.vertexCount; ++v) {
      float u = ReadFloat(m, v, at), t = ReadFloat(m, v, at + 4);
      edit(u, t);
      WriteFloat(m, v, at, u);
      WriteFloat(m, v, at + 4, t);
    }
    m.verticesDirty = true;
  });
}

}  // namespace

void TextureObject(int id, int imageId, int stage) {
  if (!FindObject(id) || !CheckImageForCommand(imageId)) return;
  ForEachMeshOf(id, [&](Mesh& m) { SetStageImage(m, stage, imageId); });
}
void TextureObject(int id, int imageId) { TextureObject(id, imageId, 0); }

void ScrollObjectTexture(int id, int set, float du, float dv) {
  EditCoordinates(id, set, [&](float& u, float& v) {
    u += du;
    v += dv;
  });
}
void ScrollObjectTexture(int id, float du, float dv) { ScrollObjectTexture(id, 0, du, dv); }

void ScaleObjectTexture(int id, int set, float su, float sv) {
  EditCoordinates(id, set, [&](float& u, float& v) {
    u *= su;
    v *= sv;
  });
}
void ScaleObjectTexture(int id, float su, float sv) { ScaleObjectTexture(id, 0, su, sv); }

}  // namespace vanta
