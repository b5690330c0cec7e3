// The text console: printing at the text cursor, scrolling at the bottom of the window, line
// input. With the display running it draws through the text and 2D modules onto the screen;
// without one it draws into a desktop-sized picture of its own that the paint handler shows.
#pragma once

#include "platform/font/font.h"
#include "platform/win/win.h"

namespace vanta::core {

void PrintToConsole(const char* text, int newLine);  // CoreData::PrintService
bool DisplayConsole();                               // true while the display draws the console

// The console without a display.
struct PlainConsole {
  win::Canvas canvas;
  font::Font font = nullptr;
};
PlainConsole& Plain();  // made on first use
font::Extent PlainTextExtent(const char* text);
void PlainDrawText(int x, int y, const char* text);  // white on a black box
void PlainFill(int left, int top, int right, int bottom);  // black
void PlainScrollUp(int amount);
void PaintConsole(win::Window window);  // the paint handler: the picture into the window
void ReleasePlainConsole();

}  // namespace vanta::core
