// Loading objects from files: the engine's own object files and, through the conversion layer,
// the model files of other programs; the object is set up and its textures are loaded from the
// file's folder.
#include <filesystem>
#include <string>

#include "engine/convert/model_files.h"
#include "engine/object3d/build.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/object_textures.h"
#include "engine/shared/media_file.h"
#include "engine/shared/path.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

std::string ExtensionOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

void LoadObject(const char* fileName, int id, int textureMode) {
  if (!CheckFreeId(id)) return;
  const shared::MediaFile file(State().core, fileName);
  const std::string path = shared::FindPath(file.Path()).value_or(file.Path());
  if (!file.Named() || !shared::IsReadableFile(path)) {
    RaiseError(error::FileNotFound);
    return;
  }
  std::unique_ptr<Object3D> object = convert::ReadModelFile(path, ExtensionOf(path));
  if (!object) {
    RaiseError(error::ObjectFileFailed);
    return;
  }
  Object3D* added = AddObject(id, std::move(object), error::ObjectFileFailed, std::nullopt);
  if (added)
    LoadObjectTextures(*added, std::filesystem::path(path).parent_path().string(), textureMode);
}
void LoadObject(const char* fileName, int id) { LoadObject(fileName, id, 0); }

}  // namespace vanta
