// Effect and shader files read whole, found through the core's media path service.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vanta::object3d::effects {

struct MediaText {
  std::string path;  // where the file was found
  std::string text;
};

// The file's text; nothing (and 105 raised) when it cannot be opened.
std::optional<MediaText> ReadMediaText(const char* name);

// Puts `lines` into the core's result list, one entry each, with `values` per entry when given.
void FillResultList(const std::vector<std::string>& lines, const std::vector<std::array<int, 3>>* values);

}  // namespace vanta::object3d::effects
