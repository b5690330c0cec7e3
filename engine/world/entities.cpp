// Reading player starts from a level's entity text.
#include "engine/world/entities.h"

#include <cstdio>
#include <string>

namespace vanta::world {
namespace {

// Calls `pair(key, value)` for each pair of entity block after block; `end()` after each block.
template <typename Pair, typename End>
void ForEachPair(std::string_view text, Pair pair, End end) {
  // `at` is the read position shared by the block loop and `quoted`; it only moves forward through
  // `text`.
  std::size_t at = 0;
  // Reads the next quoted string of the current block into `out`. It returns false when a closing
  // brace comes before the next quote or a quote is never closed, and that ends the block's pairs.
  // On `"angle" "90" }` it yields "angle", then "90", then false at the brace.
  const auto quoted = [&](std::string_view& out) {
    const std::size_t open = text.find('"', at);
    const std::size_t brace = text.find('}', at);
    if (open == std::string_view::npos || (brace != std::string_view::npos && brace < open)) return false;
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) return false;
    out = text.substr(open + 1, close - open - 1);
    at = close + 1;
    return true;
  };
  while ((at = text.find('{', at)) != std::string_view::npos) {
    ++at;
    // A key with no value before the brace is dropped, because the loop stops without calling
    // `pair` for it.
    std::string_view key, value;
    while (quoted(key) && quoted(value)) pair(key, value);
    end();
  }
}

}  // namespace

// Only the first block of each class is kept, and a deathmatch start wins over a plain start
// wherever they stand in the text.
std::optional<PlayerStart> FindPlayerStart(std::string_view entities) {
  std::optional<PlayerStart> deathmatch, start;
  std::string_view classname;
  PlayerStart current;
  ForEachPair(
      entities,
      [&](std::string_view key, std::string_view value) {
        // The value is copied so that sscanf gets a terminated string; a string_view need not end
        // in a null.
        const std::string text(value);
        if (key == "classname") classname = value;
        else if (key == "origin") std::sscanf(text.c_str(), "%f %f %f", &current.origin[0], &current.origin[1], &current.origin[2]);
        else if (key == "angle") std::sscanf(text.c_str(), "%f", &current.angle);
      },
      [&] {
        if (classname == "info_player_deathmatch" && !deathmatch) deathmatch = current;
        if (classname == "info_player_start" && !start) start = current;
        // Resetting stops a block without a classname, origin or angle from inheriting the
        // previous block's values.
        classname = {};
        current = {};
      });
  return deathmatch ? deathmatch : start;
}

}  // namespace vanta::world
