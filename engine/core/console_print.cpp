// Printing at the text cursor and clearing the console. Each print moves the cursor right (no
// new line) or to the start of the next line; a line below the window scrolls the console up.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "engine/core/console.h"
#include "engine/core/core_state.h"
#include "engine/core/main_window.h"
#include "vanta/commands.h"
#include "vanta/display.h"
#include "vanta/draw2d.h"
#include "vanta/text.h"

namespace vanta::core {

namespace {

// Through the text and 2D modules onto the screen. The usable height is the client height, as
// the window manager owns the frame here.
void PrintOnDisplay(const char* text, bool newLine) {
  CoreData& d = Data();
  const int width = TextWidth(text);
  int height = TextHeight(text);
  if (height == 0) height = TextHeight(" ");
  TextAt(d.TextCursorX, d.TextCursorY, text);
  if (!newLine) {
    d.TextCursorX += width;
    return;
  }
  d.TextCursorY += height;
  d.TextCursorX = 0;
  const int usable = d.WindowHeight;
  if (d.TextCursorY <= usable - height) return;
  const WindowState& w = State().window;
  CopyArea(0, 0, w.desktopWidth, w.desktopHeight, 0, d.TextCursorY + height - usable);
  const Colour ink = d.InkColour, paper = d.PaperColour;
  SetInk(paper, paper);
  DrawBox(0, usable - height, w.desktopWidth, w.desktopHeight);
  SetInk(ink, paper);
  d.TextCursorY = usable - height;
}

void PrintOnPlainConsole(const char* text, bool newLine) {
  CoreData& d = Data();
  PlainDrawText(d.TextCursorX, d.TextCursorY, text);
  const font::Extent extent = PlainTextExtent(text);
  if (!newLine) {
    d.TextCursorX += extent.width;
  } else {
    d.TextCursorY += extent.height;
    d.TextCursorX = 0;
    const int client = win::GetClientRect(MainWindow()).bottom;
    if (d.TextCursorY > client - extent.height) {
      PlainScrollUp(d.TextCursorY + extent.height - client);
      PlainFill(0, client - extent.height, Plain().canvas.width, Plain().canvas.height);
      d.TextCursorY = client - extent.height;
    }
  }
  win::InvalidateRect(MainWindow(), false);
}

}  // namespace

bool DisplayConsole() { return State().displayRunning; }

void PrintToConsole(const char* text, int newLine) {
  if (!text) text = "";
  if (DisplayConsole())
    PrintOnDisplay(text, newLine != 0);
  else
    PrintOnPlainConsole(text, newLine != 0);
}

}  // namespace vanta::core

namespace vanta {

namespace {

std::string IntegerLine(std::int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64, value);
  return text;
}

// Floats print at single precision, so 0.1 prints as "0.1".
std::string FloatLine(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(static_cast<float>(value)));
  return text;
}

}  // namespace

void ClearConsole() {
  CoreData& d = core::Data();
  if (core::DisplayConsole()) {
    ClearDisplay(0, 0, 0);
  } else {
    const win::Rect client = win::GetClientRect(core::MainWindow());
    core::PlainFill(0, 0, client.right, client.bottom);
    win::InvalidateRect(core::MainWindow(), false);
  }
  d.TextCursorX = d.TextCursorY = 0;
}

void SetConsoleCursor(int x, int y) {
  core::Data().TextCursorX = x;
  core::Data().TextCursorY = y;
}

void PrintInteger(std::int64_t value) { core::PrintToConsole(IntegerLine(value).c_str(), 1); }
void PrintIntegerNoNewLine(std::int64_t value) {
  core::PrintToConsole(IntegerLine(value).c_str(), 0);
}
void PrintFloat(double value) { core::PrintToConsole(FloatLine(value).c_str(), 1); }
void PrintFloatNoNewLine(double value) { core::PrintToConsole(FloatLine(value).c_str(), 0); }
void PrintText(const char* text) { core::PrintToConsole(text, 1); }
void PrintTextNoNewLine(const char* text) { core::PrintToConsole(text, 0); }
void PrintNewLine() { core::PrintToConsole("", 1); }

}  // namespace vanta
