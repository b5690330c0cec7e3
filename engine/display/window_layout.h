// The window layout the display keeps and re-applies to its window: style, show command, client
// size, frame size, title; the fitting of the window after each set-up; the settings-file names
// of an external window.
//
// Our window layer sizes windows by their client area (the window manager owns the frame), so a
// frame measured as screen size minus client size is 0 and borders stay 0 unless a program's
// window was taken over at another size.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win.h"

namespace vanta::display {

// Show commands.
inline constexpr int ShowHide = 0, ShowNormal = 1, ShowMaximised = 3, ShowShow = 5,
                     ShowMinimise = 6, ShowDefault = 10;

// Window styles.
inline constexpr std::uint32_t StyleOverlappedWindow = 0x00CF0000u, StylePopup = 0x80000000u,
                               StyleCaption = 0x00C00000u,
                               StylePopupSystemMenuMinimise = 0x800A0000u;

inline constexpr std::size_t TitleLimit = 255;

struct WindowLayout {
  std::uint32_t style = StyleOverlappedWindow;
  int showCommand = ShowDefault;
  int width = 0, height = 0;                          // client size the window is given
  int borderWidth = 0, borderHeight = 0;              // frame size added to it
  int storedBorderWidth = 0, storedBorderHeight = 0;  // measured at the first windowed set-up
  std::string title;                                  // at most TitleLimit characters
  bool normalStyle = true;                            // the window has the ordinary windowed style
  bool firstSetup = true;
  std::string mainWindowName, childWindowName;  // from the program's settings file
  win::Window mainWindow = nullptr;             // CoreData's WindowHandle at the record pass
};

WindowLayout& Layout();

// The layout values of a new display: defaults, size = the mode size. The frame of the new
// display's window is measured again at its first set-up.
void ResetLayout(int width, int height);

// The window the display draws into and lays out.
win::Window DisplayWindow();

// Re-applies the layout: everything, or the show command only. Nothing while a parent window
// hosts ours.
enum class LayoutPart { Full, ShowOnly };
void ApplyLayout(LayoutPart part);

// Sizes the window for the mode just set up, by CoreData's WindowMode.
void FitWindowAfterSetup(int requestedWidth, int requestedHeight);

// Reads the external window names from the settings file next to the program.
void ReadExternalWindowSettings();

}  // namespace vanta::display
