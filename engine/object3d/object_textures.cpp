// Texture loading for loaded objects.
#include "engine/object3d/object_textures.h"

#include <optional>

#include "engine/image/services.h"
#include "engine/shared/path.h"

namespace vanta::object3d {

namespace {

// The picture `name` of the model names: in the model's folder, else (for names made on another
// system, "C:\\art\\skin.tga" say) the file of that name in the model's folder.
std::optional<std::string> PictureFile(const std::string& name, const std::string& folder) {
  const std::string given = shared::NormaliseSeparators(name);
  const std::string base = folder.empty() ? "" : folder + "/";
  for (const std::string& candidate :
       {given.front() == '/' ? given : base + given, base + given.substr(given.find_last_of('/') + 1)})
    if (auto path = shared::FindPath(candidate); path && shared::IsReadableFile(*path)) return path;
  return std::nullopt;
}

// The image number for picture `name` of the model, or 0.
int ImageFor(const std::string& name, const std::string& folder, int textureMode) {
  if (name.empty()) return 0;
  const auto path = PictureFile(name, folder);
  return path ? image::LoadImageAutoId(path->c_str(), textureMode) : 0;
}

}  // namespace

void LoadObjectTextures(Object3D& object, const std::string& folder, int textureMode) {
  for (Mesh* mesh : object.meshList) {
    for (MeshTexture& stage : mesh->textures)
      if (const int id = ImageFor(stage.name, folder, textureMode)) {
        stage.imageId = id;
        stage.texture = TextureRef(image::GetImageTexture(id));
      }
    for (MaterialRange& range : mesh->materialRanges)
      if (const int id = ImageFor(range.name, folder, textureMode))
        range.texture = TextureRef(image::GetImageTexture(id));
  }
}

}  // namespace vanta::object3d
