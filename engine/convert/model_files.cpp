// Dispatch on the model file's extension.
#include "engine/convert/model_files.h"

#include <algorithm>
#include <cctype>

#include "engine/convert/md2_reader.h"
#include "engine/convert/md3_model.h"
#include "engine/convert/mdl_reader.h"
#include "engine/convert/scene_reader.h"
#include "engine/convert/three_ds_reader.h"
#include "engine/convert/x/x_reader.h"
#include "engine/shared/path.h"
#include "platform/sys/files.h"

namespace vanta::convert {

namespace {

using Reader = std::unique_ptr<object3d::Object3D> (*)(std::span<const std::uint8_t>);

std::string Lower(std::string text) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Only the readers that take one file's bytes are listed here; any other extension gets null.
Reader ReaderFor(const std::string& extension) {
  const std::string kind = Lower(extension);
  if (kind == "md2") return ReadMd2;
  if (kind == "x") return ReadXFile;
  if (kind == "3ds") return Read3ds;
  if (kind == "mdl") return ReadMdl;
  return nullptr;
}

bool IsSceneExtension(const std::string& extension) {
  const std::string kind = Lower(extension);
  return kind == "obj" || kind == "gltf" || kind == "glb";
}

}  // namespace

bool ModelExists(const std::string& path, const std::string& extension) {
  // An md3 name may stand for a character folder instead of a file, so both are checked.
  return shared::IsReadableFile(path) || (Lower(extension) == "md3" && IsMd3Folder(path));
}

std::unique_ptr<object3d::Object3D> ReadModelFile(const std::string& path,
                                                  const std::string& extension) {
  // Scene and MD3 models are read by path, as they may read more than one file (an MTL beside an
  // OBJ, a character's parts); the rest get one file's bytes.
  if (IsSceneExtension(extension)) return ReadScene(path);
  if (Lower(extension) == "md3") return ReadMd3Model(path);
  const Reader reader = ReaderFor(extension);
  if (!reader) return nullptr;
  const auto bytes = sys::ReadWholeFile(path);
  // A file that cannot be read makes no object, the same as an unknown extension.
  if (!bytes) return nullptr;
  return reader(std::span<const std::uint8_t>(bytes->data(), bytes->size()));
}

}  // namespace vanta::convert
