// Textures an effect names itself: a texture parameter's annotations "ResourceName" (or "Name",
// "File") give a file, looked for beside the effect first, then as the program names files;
// "ResourceType" (or "Type", "TextureType") says "2D", "Cube" or "Volume", else the parameter's
// own type does (textureCUBE, texture3D). Cube and volume textures take the annotated "Width"
// (cube edge), "Height" and "Depth", the file's size where none is given. A file that does not
// load leaves the parameter to the mesh's textures. 2D textures are images of the image module,
// kept by id, so loading again after a device refresh takes the same images.
#pragma once

#include <string>

#include "engine/object3d/effects/effect_table.h"

namespace vanta::object3d::effects {

void LoadEffectTextures(EffectRecord& record);

}  // namespace vanta::object3d::effects
