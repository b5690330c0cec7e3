// The mesh table: meshes loaded from and saved to X files, made from objects, made unindexed,
// deleted.
#include <filesystem>

#include "engine/convert/x/x_reader.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/library_mesh.h"
#include "engine/object3d/meshedit/mesh_merge.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/setup.h"
#include "engine/shared/media_file.h"
#include "engine/shared/path.h"
#include "platform/gfxutil/byte_writer.h"
#include "platform/gfxutil/x_writer.h"
#include "platform/sys/files.h"
#include "vanta/mesh.h"

namespace vanta {

using namespace object3d;

namespace {

// Stores `mesh` at `id` as a drawn-whole triangle list; 7003 when it is null.
void Store(int id, std::unique_ptr<Mesh> mesh) {
  if (!mesh || !StoreMesh(id, std::move(mesh))) RaiseError(error::MeshMissing);
}

}  // namespace

void LoadMesh(const char* fileName, int meshId) {
  if (!ValidId(meshId)) {
    RaiseError(error::MeshNumberInvalid);
    return;
  }
  const shared::MediaFile file(State().core, fileName);
  const auto bytes = file.Named() ? sys::ReadWholeFile(file.Path()) : std::nullopt;
  std::unique_ptr<Object3D> object = bytes ? convert::ReadXFile(*bytes) : nullptr;
  if (object) {
    RebuildLists(*object);
    UpdateFrameMatrices(*object);
  }
  Store(meshId, object ? MergeObjectMeshes(*object) : nullptr);
}

void SaveMesh(const char* fileName, int meshId) {
  const Mesh* mesh = FindMesh(meshId);
  if (!mesh) return;
  gfxutil::Mesh library;
  gfxutil::ByteWriter out;
  std::string text;
  if (ToLibraryMesh(*mesh, library) && gpu::Succeeded(gfxutil::WriteXText(library, text))) {
    out.bytes.assign(text.begin(), text.end());
    if (out.WriteTo(shared::NormaliseSeparators(fileName ? fileName : "").c_str())) return;
  }
  RaiseError(error::MeshMissing);  // the mesh file failed
}

void DeleteMesh(int meshId) {
  if (FindMesh(meshId)) StoreMesh(meshId, nullptr);
}

int MeshExist(int meshId) { return ValidId(meshId) && MeshAt(meshId) ? 1 : 0; }

void MakeMeshFromObject(int meshId, int objectId) {
  if (!ValidId(meshId)) {
    RaiseError(error::MeshNumberInvalid);
    return;
  }
  Object3D* object = FindObject(objectId);
  if (!object) return;
  UpdateFrameMatrices(*object);
  Store(meshId, MergeObjectMeshes(*object));
}

void ConvertMeshToVertexData(int meshId) {
  if (Mesh* mesh = FindMesh(meshId)) MakeUnindexed(*mesh);
}

}  // namespace vanta
