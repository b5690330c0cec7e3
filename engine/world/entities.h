// The entity text of a level: blocks of quoted key and value pairs between braces, such as
// { "classname" "info_player_deathmatch" "origin" "64 128 24" "angle" "90" }.
#pragma once

#include <optional>
#include <string_view>

#include "engine/world/bsp_file.h"

namespace vanta::world {

struct PlayerStart {
  Vec3 origin{};  // level units
  float angle = 0;  // degrees about the level's z axis, from +x toward +y
};

// The first "info_player_deathmatch" (else "info_player_start") of the text, if any.
std::optional<PlayerStart> FindPlayerStart(std::string_view entities);

}  // namespace vanta::world
