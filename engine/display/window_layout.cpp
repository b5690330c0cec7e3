// Applying the window layout and fitting the window to a newly set-up mode.
//
// Style, size, position, title and show state all reach the window; the window manager draws the
// frame the style asks for.
#include "engine/display/window_layout.h"

#include <algorithm>

#include "engine/display/display_state.h"
#include "vanta/core.h"

namespace vanta::display {

namespace {

// The one layout every window command edits through Layout(); ResetLayout replaces it whole, so
// the title, stored frame and firstSetup return to their defaults.
WindowLayout layout;

// Any command without its own case, such as ShowShow or ShowDefault, just shows the window.
void Show(win::Window window, int command) {
  switch (command) {
    case ShowHide:
      win::ShowWindow(window, false);
      break;
    case ShowMinimise:
      win::MinimizeWindow(window);
      break;
    case ShowMaximised:
      win::MaximizeWindow(window);
      break;
    case ShowNormal:
      win::RestoreWindow(window);
      break;
    default:
      win::ShowWindow(window, true);
      break;
  }
}

// Sets the window's size where it stands.
void SizeWindow(win::Window window, int width, int height, bool show) {
  // The current position is read back so that only the size changes.
  int x = 0, y = 0;
  win::GetWindowPosition(window, x, y);
  win::SetWindowPosition(window, x, y, width, height, show);
}

}  // namespace

WindowLayout& Layout() { return layout; }

void ResetLayout(int width, int height) {
  layout = WindowLayout{};
  layout.width = width;
  layout.height = height;
}

win::Window DisplayWindow() { return State().deviceWindow; }

void ApplyLayout(LayoutPart part) {
  const CoreData& d = *GetCoreData();
  // A hosted window is left entirely to its parent, so not even the show command is applied.
  if (d.ParentWindow != 0) return;
  win::Window window = DisplayWindow();
  if (part == LayoutPart::Full) {
    if (!layout.title.empty()) win::SetWindowText(window, layout.title.c_str());
    win::SetWindowStyle(window, layout.style);
    // The window gets the client size plus the frame, e.g. a 640x480 layout with a 16x39 frame
    // becomes 656x519.
    win::SetWindowPosition(window, d.WindowX, d.WindowY, layout.width + layout.borderWidth,
                           layout.height + layout.borderHeight, true);
  }
  Show(window, layout.showCommand);
  // The repaint is forced after every apply, including a show-only one.
  win::InvalidateRect(window, false);
  win::UpdateWindow(window);
}

void FitWindowAfterSetup(int requestedWidth, int requestedHeight) {
  CoreData& d = *GetCoreData();
  win::Window window = DisplayWindow();
  const bool hosted = d.ParentWindow != 0;
  switch (d.WindowMode) {
    case 1: {
      layout.width = d.ScreenWidth;
      layout.height = d.ScreenHeight;
      // The frame is measured only on the first set-up and only if none is stored yet, e.g. screen
      // width 800 with a client right of 784 stores a width of 16.
      if (layout.firstSetup && layout.storedBorderWidth == 0 && layout.storedBorderHeight == 0) {
        // A frame is never negative, whatever size a taken-over window had.
        const win::Rect client = win::GetClientRect(window);
        layout.storedBorderWidth = std::max(0, d.ScreenWidth - client.right);
        layout.storedBorderHeight = std::max(0, d.ScreenHeight - client.bottom);
      }
      layout.borderWidth = layout.storedBorderWidth;
      layout.borderHeight = layout.storedBorderHeight;
      if (!hosted)
        SizeWindow(window, d.ScreenWidth + layout.borderWidth, d.ScreenHeight + layout.borderHeight,
                   true);
      break;
    }
    case 2: {
      const win::Rect area = win::WorkArea();
      layout.width = area.right - area.left;
      layout.height = area.bottom - area.top;
      layout.borderWidth = layout.borderHeight = 0;
      // Clearing the stored frame here lasts: firstSetup is already false at any later windowed
      // set-up, so that window gets no frame.
      layout.storedBorderWidth = layout.storedBorderHeight = 0;
      if (!hosted) SizeWindow(window, layout.width, layout.height, false);
      break;
    }
    case 3:
      layout.width = requestedWidth;
      layout.height = requestedHeight;
      layout.borderWidth = layout.borderHeight = 0;
      // Unlike the other modes, mode 3 resizes even a hosted window.
      SizeWindow(window, layout.width, layout.height, false);
      break;
    default:  // 0 and 4
      layout.width = win::DesktopWidth();
      layout.height = win::DesktopHeight();
      layout.borderWidth = layout.borderHeight = 0;
      // Mode 0 only records the desktop size and leaves the window as it is.
      if (d.WindowMode == 4 && !hosted) SizeWindow(window, layout.width, layout.height, false);
      break;
  }
  // Cleared whatever the mode, so the frame is measured only if the first set-up is in mode 1.
  layout.firstSetup = false;
}

}  // namespace vanta::display
