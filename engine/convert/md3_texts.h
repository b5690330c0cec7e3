// The text files beside a character's MD3 parts: animation.cfg (the frame ranges of its
// animations) and the .skin files (the picture of each surface).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vanta::convert {

// One animation: its first frame and frame count in the character's frame numbering.
struct Md3Range {
  std::int32_t first = 0, count = 0;
};

// The ranges of an animation.cfg in file order: every line that starts with a number gives
// first frame, count, looping frames and frames a second; other lines (sex, headoffset,
// footsteps ...) and "//" comments are skipped. Empty when a range line is malformed or negative.
std::vector<Md3Range> ParseAnimationConfig(std::string_view text);

struct Md3SkinEntry {
  std::string surface;  // lower case
  std::string picture;
};

// The "surface,picture" lines of a .skin file (lines end in "\n", "\r\n" or "\r"); tag lines and
// lines without a picture are skipped.
std::vector<Md3SkinEntry> ParseSkin(std::string_view text);

}  // namespace vanta::convert
