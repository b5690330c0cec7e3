// The pictures a loaded object names: each texture stage and material range whose name is set
// takes the image loaded from that name in the model's folder (letter case aside; a name whose
// folders are not there is looked for by its file name alone), the image module sharing one
// image among every mesh that names the same file.
#pragma once

#include <string>

#include "engine/object3d/records.h"

namespace vanta::object3d {

// Names that cannot be found or loaded leave their stage without an image.
void LoadObjectTextures(Object3D& object, const std::string& folder, int textureMode);

}  // namespace vanta::object3d
