// The conversion layer: model files of other programs read into objects in memory, picked by
// the file's extension (letter case aside). Every reader walks the file through the
// bounds-checked reader and refuses a file it cannot read whole, so a broken or hostile file
// makes no object.
#pragma once

#include <memory>
#include <string>

#include "engine/object3d/records.h"

namespace vanta::convert {

// Whether there is a model at `path`: a readable file, or for "md3" the folder of a character's
// parts that the name stands for.
bool ModelExists(const std::string& path, const std::string& extension);

// The object the model file at `path` holds, frames, meshes, texture names and animation in
// place (not yet set up); null when the file cannot be read as its extension says.
std::unique_ptr<object3d::Object3D> ReadModelFile(const std::string& path,
                                                  const std::string& extension);

}  // namespace vanta::convert
