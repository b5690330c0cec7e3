// The console without a display: a desktop-sized picture, white text on black in the window
// system's default face, copied into the window by the paint handler.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/core_state.h"

namespace vanta::core {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kFaceHeight = 16;

// Created by the first call to Plain and destroyed by ReleasePlainConsole; every drawing function
// goes through Plain, so any of them may create it.
PlainConsole* plain = nullptr;

}  // namespace

PlainConsole& Plain() {
  if (!plain) {
    plain = new PlainConsole;
    const WindowState& w = State().window;
    // The canvas takes the desktop size recorded in the window state, at least 1 by 1, so a zero
    // size still leaves a usable buffer.
    plain->canvas.width = std::max(w.desktopWidth, 1);
    plain->canvas.height = std::max(w.desktopHeight, 1);
    plain->canvas.pixels.assign(static_cast<std::size_t>(plain->canvas.width) * plain->canvas.height,
                                kBlack);
    plain->font = font::CreateFont({"System", kFaceHeight, true, false, 0});
  }
  return *plain;
}

void ReleasePlainConsole() {
  if (!plain) return;
  font::DestroyFont(plain->font);
  delete plain;
  plain = nullptr;
}

font::Extent PlainTextExtent(const char* text) {
  font::Extent extent = font::MeasureText(Plain().font, text ? text : "");
  // A null or empty text measures zero high, so it takes the height of a space with width 0; a
  // blank line still has a line's height.
  if (extent.height == 0) extent = {0, font::MeasureText(Plain().font, " ").height};
  return extent;
}

void PlainFill(int left, int top, int right, int bottom) {
  win::Canvas& c = Plain().canvas;
  // The rectangle is half-open and clipped to the canvas; for example left -5 and right 10 become
  // 0 and 10, and a right below left fills nothing.
  left = std::clamp(left, 0, c.width), right = std::clamp(right, 0, c.width);
  top = std::clamp(top, 0, c.height), bottom = std::clamp(bottom, 0, c.height);
  for (int y = top; y < bottom; ++y)
    std::fill_n(&c.pixels[static_cast<std::size_t>(y) * c.width + left], std::max(right - left, 0),
                kBlack);
}

void PlainDrawText(int x, int y, const char* text) {
  if (!text || !*text) return;
  PlainConsole& p = Plain();
  const font::Extent extent = PlainTextExtent(text);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(extent.width) * extent.height, 0);
  font::GreyCanvas grey{coverage.data(), extent.width, extent.height, extent.width};
  // The text is rendered unsmoothed into a private coverage buffer, then copied so every covered
  // pixel becomes white and every other pixel of its box black, clipped to the canvas.
  font::DrawText(p.font, text, grey, 0, 0, font::Smoothing::Off);
  for (int row = 0; row < extent.height; ++row) {
    const int cy = y + row;
    if (cy < 0 || cy >= p.canvas.height) continue;
    for (int column = 0; column < extent.width; ++column) {
      const int cx = x + column;
      if (cx < 0 || cx >= p.canvas.width) continue;
      p.canvas.pixels[static_cast<std::size_t>(cy) * p.canvas.width + cx] =
          coverage[static_cast<std::size_t>(row) * extent.width + column] ? kWhite : kBlack;
    }
  }
}

void PlainScrollUp(int amount) {
  win::Canvas& c = Plain().canvas;
  if (amount <= 0) return;
  amount = std::min(amount, c.height);
  // Rows move up by amount, at most the canvas height; the bottom amount rows keep the pixels they
  // had.
  std::memmove(c.pixels.data(), c.pixels.data() + static_cast<std::size_t>(amount) * c.width,
               static_cast<std::size_t>(c.height - amount) * c.width * sizeof(std::uint32_t));
}

void PaintConsole(win::Window window) {
  // Nothing is painted before the plain console exists, or while DisplayConsole() reports true.
  if (plain && !DisplayConsole()) win::PaintCanvas(window, plain->canvas);
}

}  // namespace vanta::core
