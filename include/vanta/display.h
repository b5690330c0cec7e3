// The display: the device set-up and display modes, adapters, frames, the window layout and
// gamma. Failing commands raise their error number (SetErrorSlot) and show a runtime error.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vanta {

// Set-up. Depth 0 takes the desktop's; windowed 1 keeps a window, 0 goes full screen; vertex mode
// 0 hardware, 1 or 2 software (32 and 64 as given); lockable 1 lets the back buffer be locked.
// A size no mode has is served by the next larger mode, showing the requested part stretched.
// Each answers 1 when the mode was set up and 0 when it was refused.
int Setup(int width, int height, int depth, int windowed, int vertexMode, int lockable);
int SetDisplayMode(int width, int height, int depth);                        // full screen
int SetDisplayModeWindowed(int width, int height, int depth, int windowed);  // or full screen
int SetDisplayModeVertex(int width, int height, int depth, int windowed, int vertexMode);
int SetDisplayMode16(int width, int height);  // full screen at 16 bits
// A new size for the running display; every module reloads its device resources.
void ResetDisplay(int width, int height, int depth);
void CheckDevice();                               // reset a lost device once it can be
void BeginScene();                                // open a scene on the device
void EndScene();                                  // close the open scene
void PresentScreen();                             // show the back buffer in the window
void ClearDisplay(int red, int green, int blue);  // clear the screen (and depth) to a colour
int SetDisplayDebug();                            // not available: shows a message; 1

// Modes and adapters.
int CheckDisplayMode(int width, int height, int depth);  // 1 when listed at depth 16 or 32
int DisplayModeCount();                                  // entries of adapter 0's mode list
// "W x H x D" of mode `index` into `buffer` (nothing for a bad index or a null buffer).
void DisplayModeDescription(int index, char* buffer, std::size_t bufferSize);
int AdapterCount();                     // graphics adapters
char* CurrentCardName(char* previous);  // name of the first adapter
void ListDisplayModes();                // result list: "WxHxD" and width, height, depth
void ListGraphicsCards();               // result list: adapter names
int HardwareDevice();                   // 1 when the device is a hardware device
int GetScreenWidth();                   // width of the drawing surface
int GetScreenHeight();                  // height of the drawing surface
int GetScreenDepth();                   // bits per pixel of the display mode
int WindowWasActivated();               // 1 once after the window was activated
int IsWindowed();                       // 1 for a windowed device
float ScreenFrameRate();                // frames per second over the last full second

// Gamma.
void SetGamma(int red, int green, int blue);     // ramp of i x value per channel; 255 = linear
void GetGamma(int* red, int* green, int* blue);  // the last values given to SetGamma

// Window layout. Style 1 is an ordinary window, 2 to 4 pop-ups with frames; caption 1 adds a
// caption.
void SetWindowLayout(int style, int caption, int icon);
void SetWindowPosition(int x, int y);          // move the window
void SetWindowSize(int width, int height);     // client size of the window
void WindowHide();                             // hide the window
void WindowShow();                             // show it
void WindowMinimise();                         // minimise it
void WindowMaximise();                         // show it maximised
void WindowRestore();                          // show it normally
void SetWindowTitle(const char* title);        // caption of the window (at most 255 characters)
int WindowExists(const char* title);           // 1 when a window of ours has this title
void WindowToFront();                          // raise the window and give it the focus
void WindowToFrontByTitle(const char* title);  // the same for the window with this title
void SetWindowOn();                            // windowed operation
void SetWindowOff();                           // full-screen operation
void MaximiseToScreen();                       // a pop-up covering the screen, same device
void OverrideHWND(void* window);               // draw into this window from the next set-up on

// Direct access to the back buffer: its memory (row 0 at the top) while locked.
void LockBackbuffer();
void UnlockBackbuffer();
std::uintptr_t BackbufferPointer();  // address of the pixels; all bits set (-1) when not locked
int BackbufferWidth();               // -1 when not locked
int BackbufferHeight();              // -1 when not locked
int BackbufferDepth();               // bits per pixel; -1 when not locked
int BackbufferPitch();               // bytes from one row to the next; -1 when not locked

// Device render states (numeric codes of the device layer).
void SetDither(std::uint32_t value);     // dither enable
void SetShadeMode(std::uint32_t value);  // 1 flat, 2 Gouraud
void SetLighting(std::uint32_t value);   // lighting enable
void SetCullMode(std::uint32_t value);   // 1 none, 2 clockwise, 3 counter-clockwise
void SetSpecular(std::uint32_t value);   // specular enable
void SetRenderStateValue(std::uint32_t state, std::uint32_t value);  // any render state

}  // namespace vanta
