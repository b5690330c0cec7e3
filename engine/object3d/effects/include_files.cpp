// Opening the files effects include (see include_files.h).
#include "engine/object3d/effects/include_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/object3d/object_state.h"
#include "engine/shared/media_file.h"
#include "engine/shared/path.h"

namespace vanta::object3d::effects {
namespace {

namespace fs = std::filesystem;

std::optional<gfxutil::IncludedFile> ReadIncluded(const fs::path& path) {
  if (!shared::IsReadableFile(path.string())) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return gfxutil::IncludedFile{path.string(), text.str()};
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

fs::path Canonical(const fs::path& path) {
  std::error_code ignored;
  return fs::weakly_canonical(fs::absolute(path, ignored), ignored);
}

}  // namespace

gfxutil::IncludeOpener IncludeOpenerFor(const std::string& effectPath) {
  const fs::path root = Canonical(effectPath).parent_path();
  return [root, effectPath](std::string_view name, std::string_view from) -> std::optional<gfxutil::IncludedFile> {
    const fs::path written = shared::NormaliseSeparators(name);
    if (written.empty() || written.is_absolute()) return std::nullopt;
    const fs::path folder = fs::path(from.empty() ? effectPath : std::string(from)).parent_path();
    if (const auto found = shared::FindPath((folder / written).string())) {
      const fs::path path = Canonical(*found);
      return Inside(path, root) ? ReadIncluded(path) : std::nullopt;
    }
    if (written.has_parent_path()) return std::nullopt;
    const shared::MediaFile media(State().core, written.string().c_str());
    return media.Named() ? ReadIncluded(Canonical(media.Path())) : std::nullopt;
  };
}

}  // namespace vanta::object3d::effects
