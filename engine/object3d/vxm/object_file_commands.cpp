// Loading objects from files: the engine's own object files (.vxm) and, through the conversion
// layer, the model files of other programs; the object is set up and its textures are loaded
// from the file's folder. Saving writes the object file.
#include <filesystem>
#include <string>

#include "engine/convert/model_files.h"
#include "engine/object3d/build.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/object_textures.h"
#include "engine/object3d/vxm/vxm_reader.h"
#include "engine/object3d/vxm/vxm_writer.h"
#include "engine/shared/media_file.h"
#include "engine/shared/path.h"
#include "platform/gfxutil/byte_writer.h"
#include "platform/sys/files.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

std::string ExtensionOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::unique_ptr<Object3D> ReadObjectOrModel(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  if (!shared::EndsWithNoCase(path, ".vxm")) return convert::ReadModelFile(path, extension);
  const auto bytes = sys::ReadWholeFile(path);
  return bytes ? vxm::ReadObjectFile(*bytes) : nullptr;
}

}  // namespace

void LoadObject(const char* fileName, int id, int textureMode) {
  if (!CheckFreeId(id)) return;
  const shared::MediaFile file(State().core, fileName);
  const std::string path = shared::FindPath(file.Path()).value_or(file.Path());
  if (!file.Named() || !convert::ModelExists(path, ExtensionOf(path))) {
    RaiseError(error::FileNotFound);
    return;
  }
  std::unique_ptr<Object3D> object = ReadObjectOrModel(path);
  if (!object) {
    RaiseError(error::ObjectFileFailed);
    return;
  }
  Object3D* added = AddObject(id, std::move(object), error::ObjectFileFailed, std::nullopt);
  if (added)
    LoadObjectTextures(*added, std::filesystem::path(path).parent_path().string(), textureMode);
}
void LoadObject(const char* fileName, int id) { LoadObject(fileName, id, 0); }

void SaveObject(const char* fileName, int id) {
  Object3D* object = FindObject(id);
  if (!object) return;
  const std::string path = shared::NormaliseSeparators(fileName ? fileName : "");
  if (!shared::EndsWithNoCase(path, ".vxm")) {
    RaiseError(error::NotObjectFileName);
    return;
  }
  if (sys::PathExists(path)) {
    RaiseError(error::FileExists);
    return;
  }
  for (Mesh* mesh : object->meshList)
    if (mesh->restVertices.size() == mesh->vertices.size()) mesh->vertices = mesh->restVertices;
  gfxutil::ByteWriter out;
  out.bytes = vxm::WriteObjectFile(*object);
  if (!out.WriteTo(path.c_str())) RaiseError(error::ObjectFileFailed);
}

}  // namespace vanta
