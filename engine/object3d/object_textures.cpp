// Texture loading for loaded objects.
#include "engine/object3d/object_textures.h"

#include "engine/image/services.h"
#include "engine/shared/path.h"

namespace vanta::object3d {

namespace {

// The image number for picture `name` of the model, or 0.
int ImageFor(const std::string& name, const std::string& folder, int textureMode) {
  if (name.empty()) return 0;
  const std::string given = shared::NormaliseSeparators(name);
  const auto path = shared::FindPath(folder.empty() || given.front() == '/'
                                         ? given
                                         : folder + "/" + given);
  return path && shared::IsReadableFile(*path)
             ? image::LoadImageAutoId(path->c_str(), textureMode)
             : 0;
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
