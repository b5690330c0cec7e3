// Bitmaps: numbered off-screen pictures (1 to 22 000 000) that 2D drawing and 3D rendering can
// aim at; bitmap 0 is the screen. The current bitmap is where drawing goes. Failing commands
// raise 1001 (bad number, or a copy onto itself), 1002 (no such bitmap) or 1003 (picture file
// not loaded); queries then answer 0.
#pragma once

#include "vanta/core.h"

namespace vanta {

void CreateBitmap(int id, int width, int height);  // new cleared bitmap, made current
void LoadBitmap(const char* fileName, int id);     // picture into a bitmap (kept size), made current
void LoadBitmap(const char* fileName);             // picture onto the screen's top-left corner
void DeleteBitmap(int id);                         // remove it; the screen becomes current
void CopyBitmap(int source, int destination);      // the overlapping top-left part, unscaled
// Copies a source rectangle to a destination rectangle, stretching (nearest pixel) when their
// widths differ; with equal widths the destination takes the source's height.
void CopyBitmapArea(int source, int sourceLeft, int sourceTop, int sourceRight, int sourceBottom,
                    int destination, int left, int top, int right, int bottom);
void FlipBitmap(int id);                 // upside down
void MirrorBitmap(int id);               // left to right
void FadeBitmap(int id, int percent);    // colour channels scaled by percent (0-100)
void BlurBitmap(int id, int level);      // box blur over level x level pixels (2-9)
void SetCurrentBitmap(int id);           // drawing goes to this bitmap (0: the screen)
int GetCurrentBitmap();                  // number of the current bitmap
int BitmapExist(int id);                 // 1 when it exists
int BitmapWidth(int id);                 // pixels
int BitmapHeight(int id);                // pixels
int BitmapDepth(int id);                 // bits per pixel
int BitmapMirrored(int id);              // 1 after an odd number of mirrors
int BitmapFlipped(int id);               // 1 after an odd number of flips
int BitmapExist();                       // the same six for the current bitmap
int BitmapWidth();
int BitmapHeight();
int BitmapDepth();
int BitmapMirrored();
int BitmapFlipped();
void SetBitmapFormat(int format);        // device format of later bitmaps; -1: the screen's
void ReservedBitmapCommand1();           // reserved: raises 116
void ReservedBitmapCommand2();           // reserved: raises 116

}  // namespace vanta
