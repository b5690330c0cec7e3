// 2D drawing: immediate drawing in pixels on the current drawing surface (the screen, or the
// bitmap SetCurrentBitmap chose). Boxes, lines, gradients, clears and area copies go through the
// device; dots, circles, ellipses and ReadPoint lock the surface and touch its memory. Nothing
// here raises a runtime error: a call that cannot act does nothing (ReadPoint then answers 0).
#pragma once

#include <cstdint>

#include "vanta/core.h"

namespace vanta {

void ClearScreen(Colour colour);                 // fill the whole surface with a colour
void SetInk(Colour foreground, Colour background);  // drawing colour and text background
void DrawBox(int left, int top, int right, int bottom);  // filled box, right and bottom excluded
// Filled box shaded between its corners: bottom-left, top-left, bottom-right, top-right.
void DrawGradientBox(int left, int top, int right, int bottom, Colour bottomLeft,
                     Colour topLeft, Colour bottomRight, Colour topRight);
void DrawLine(int x1, int y1, int x2, int y2);           // line in the ink colour
void DrawDot(int x, int y);                              // one pixel in the ink colour
void DrawDotColour(int x, int y, Colour colour);         // one pixel in the given colour
void DrawCircle(int x, int y, int radius);               // circle outline in the ink colour
void DrawEllipse(int x, int y, int xRadius, int yRadius);  // ellipse outline in the ink colour
Colour ReadPoint(int x, int y);  // the pixel's colour (16-bit surfaces widened to 8 bits a channel)
// Copies a width x height rectangle from (sourceX, sourceY) to (x, y); overlaps copy correctly.
void CopyArea(int x, int y, int width, int height, int sourceX, int sourceY);
Colour MakeRgb(int red, int green, int blue);  // opaque colour from the low byte of each channel
int RgbRed(Colour colour);                     // red channel, 0-255
int RgbGreen(Colour colour);                   // green channel, 0-255
int RgbBlue(Colour colour);                    // blue channel, 0-255
void LockPixels();                   // lock the current surface for many pixel commands
void UnlockPixels();                 // release that lock
std::uintptr_t GetPixelsPointer();   // address of the first locked pixel (as last locked)
int GetPixelsPitch();                // bytes from one row to the next (as last locked)
int RefreshPixelFormat();            // bytes per pixel of the current surface, read again

}  // namespace vanta
