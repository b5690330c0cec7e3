// Reading effect and shader files, and the result lists of the effect commands (see
// media_text.h).
#include "engine/object3d/effects/media_text.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/core_state.h"
#include "engine/object3d/effects/effect_table.h"
#include "engine/object3d/object_state.h"
#include "engine/shared/media_file.h"

namespace vanta::object3d::effects {

std::optional<MediaText> ReadMediaText(const char* name) {
  const shared::MediaFile file(State().core, name);
  std::ifstream in(file.Path(), std::ios::binary);
  if (!file.Named() || !in) {
    RaiseError(error::FileMissing);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return MediaText{file.Path(), text.str()};
}

void FillResultList(const std::vector<std::string>& lines, const std::vector<std::array<int, 3>>* values) {
  CoreData* d = State().core ? State().core : &core::Data();
  d->ResultListValid = 1;
  d->ResultListHasTexts = 1;
  d->ResultListHasValues = values ? 1 : 0;
  d->ResultListCount = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int index = static_cast<int>(i);
    PrepareResultListEntry(index, static_cast<int>(lines[i].size()));
    if (!d->ResultListEntries || index >= d->ResultListCapacity) return;
    ResultListEntry& entry = d->ResultListEntries[index];
    if (!entry.text || entry.textRoom < static_cast<std::int32_t>(lines[i].size())) return;
    std::memcpy(entry.text, lines[i].c_str(), lines[i].size() + 1);
    for (std::size_t v = 0; values && v < 3; ++v) entry.values[v] = (*values)[i][v];
    d->ResultListCount = index + 1;
  }
}

}  // namespace vanta::object3d::effects
