// The system colour table (COLOR_SCROLLBAR 0 to COLOR_MENUBAR 30) as 0x00BBGGRR values. It starts
// with the classic desktop scheme and belongs to this process: setting a colour changes nothing
// outside it.
#include <array>

#include "platform/win/win.h"

namespace vanta::win {
namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}

std::array<std::uint32_t, 31>& Table() {
  static std::array<std::uint32_t, 31> table = {
      Rgb(212, 208, 200),  // scroll bar
      Rgb(58, 110, 165),   // desktop background
      Rgb(10, 36, 106),    // active caption
      Rgb(128, 128, 128),  // inactive caption
      Rgb(212, 208, 200),  // menu
      Rgb(255, 255, 255),  // window
      Rgb(0, 0, 0),        // window frame
      Rgb(0, 0, 0),        // menu text
      Rgb(0, 0, 0),        // window text
      Rgb(255, 255, 255),  // caption text
      Rgb(212, 208, 200),  // active border
      Rgb(212, 208, 200),  // inactive border
      Rgb(128, 128, 128),  // application workspace
      Rgb(10, 36, 106),    // highlight
      Rgb(255, 255, 255),  // highlight text
      Rgb(212, 208, 200),  // button face
      Rgb(128, 128, 128),  // button shadow
      Rgb(128, 128, 128),  // grey text
      Rgb(0, 0, 0),        // button text
      Rgb(212, 208, 200),  // inactive caption text
      Rgb(255, 255, 255),  // button highlight
      Rgb(64, 64, 64),     // 3D dark shadow
      Rgb(212, 208, 200),  // 3D light
      Rgb(0, 0, 0),        // tooltip text
      Rgb(255, 255, 225),  // tooltip background
      Rgb(181, 181, 181),  // alternate button face
      Rgb(0, 0, 128),      // hot-tracked item
      Rgb(166, 202, 240),  // active caption gradient
      Rgb(192, 192, 192),  // inactive caption gradient
      Rgb(10, 36, 106),    // menu highlight
      Rgb(212, 208, 200),  // menu bar
  };
  return table;
}

bool InRange(int index) { return index >= 0 && index < static_cast<int>(Table().size()); }

}  // namespace

std::uint32_t GetSysColor(int index) { return InRange(index) ? Table()[index] : 0; }

void SetSysColors(int count, const int* indices, const std::uint32_t* colours) {
  if (!indices || !colours) return;
  for (int i = 0; i < count; ++i)
    if (InRange(indices[i])) Table()[indices[i]] = colours[i] & 0x00FFFFFFu;
}

}  // namespace vanta::win
