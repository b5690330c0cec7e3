// The window commands: layout style, position, size, show state, title, finding and raising
// windows, switching between windowed and full-screen operation, and handing the display
// another window.
//
// Our window layer has no class icons and cannot lower a window below others, so the icon flag
// of SetWindowLayout has no effect and there are no to-back commands.
#include <algorithm>
#include <string>

#include "engine/display/display_state.h"
#include "engine/display/window_layout.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta {

namespace {

using display::Layout;
using display::LayoutPart;

constexpr std::uint32_t LayoutStyles[] = {0x80CD0000u, 0x80CB0000u, 0x80CE0000u};  // styles 2-4
constexpr int CaptionFrameShrink = 2;

void SetShowCommand(int command) {
  Layout().showCommand = command;
  display::ApplyLayout(LayoutPart::ShowOnly);
}

// The screen-covering layout of full-screen operation: a pop-up the size of the desktop.
void CoverScreen() {
  display::WindowLayout& layout = Layout();
  layout.normalStyle = false;
  layout.showCommand = display::ShowDefault;
  layout.width = win::DesktopWidth();
  layout.height = win::DesktopHeight();
  layout.borderWidth = layout.borderHeight = 0;
  layout.style = display::StylePopupSystemMenuMinimise;
  display::ApplyLayout(LayoutPart::Full);
}

}  // namespace

void SetWindowLayout(int style, int caption, int icon) {
  display::WindowLayout& layout = Layout();
  if (style == 1) {
    layout.borderWidth = layout.storedBorderWidth;
    layout.borderHeight = layout.storedBorderHeight;
    layout.style = display::StyleOverlappedWindow;
  } else {
    layout.borderWidth = layout.borderHeight = 0;
    layout.style = style >= 2 && style <= 4 ? LayoutStyles[style - 2] : display::StylePopup;
  }
  if (caption == 1) {
    layout.style |= display::StyleCaption;
    // A caption frame is 2 pixels thinner each way; frames here are never negative.
    layout.borderWidth = std::max(0, layout.storedBorderWidth - CaptionFrameShrink);
    layout.borderHeight = std::max(0, layout.storedBorderHeight - CaptionFrameShrink);
  }
  display::ApplyLayout(LayoutPart::Full);
}

void SetWindowPosition(int x, int y) {
  CoreData& d = *GetCoreData();
  d.WindowX = x;
  d.WindowY = y;
  display::ApplyLayout(LayoutPart::Full);
}

void SetWindowSize(int width, int height) {
  Layout().width = width;
  Layout().height = height;
  display::ApplyLayout(LayoutPart::Full);
}

void WindowHide() { SetShowCommand(display::ShowHide); }
void WindowShow() { SetShowCommand(display::ShowShow); }
void WindowMinimise() { SetShowCommand(display::ShowMinimise); }
void WindowMaximise() { SetShowCommand(display::ShowMaximised); }
void WindowRestore() { SetShowCommand(display::ShowNormal); }

void SetWindowTitle(const char* title) {
  std::string& kept = Layout().title;
  kept.assign(title ? title : "");
  if (kept.size() > display::TitleLimit) kept.resize(display::TitleLimit);
  if (win::Window window = display::DisplayWindow()) win::SetWindowText(window, kept.c_str());
}

int WindowExists(const char* title) { return title && win::FindWindow(title) != nullptr; }

void WindowToFront() { win::SetFocus(display::DisplayWindow()); }

void WindowToFrontByTitle(const char* title) {
  if (win::Window window = title ? win::FindWindow(title) : nullptr) win::SetFocus(window);
}

void SetWindowOn() {
  CoreData& d = *GetCoreData();
  display::DisplayState& s = display::State();
  if (s.windowed == 0) {
    s.windowed = 1;
    ResetDisplay(d.ScreenWidth, d.ScreenHeight, d.ScreenDepth);
  }
  d.WindowMode = 1;
  display::WindowLayout& layout = Layout();
  layout.width = d.ScreenWidth;
  layout.height = d.ScreenHeight;
  layout.borderWidth = layout.storedBorderWidth;
  layout.borderHeight = layout.storedBorderHeight;
  layout.normalStyle = true;
  layout.showCommand = display::ShowDefault;
  layout.style = display::StyleOverlappedWindow;
  display::ApplyLayout(LayoutPart::Full);
}

void SetWindowOff() {
  CoverScreen();
  CoreData& d = *GetCoreData();
  display::DisplayState& s = display::State();
  if (s.windowed == 1) {
    d.WindowMode = 3;
    s.windowed = 0;
    ResetDisplay(d.ScreenWidth, d.ScreenHeight, d.ScreenDepth);
  }
}

void MaximiseToScreen() {
  if (Layout().normalStyle) CoverScreen();
}

void OverrideHWND(void* window) {
  if (!window) {
    ShowRuntimeError("Invalid window handle passed to OverrideHWND");
    return;
  }
  display::State().deviceWindow = static_cast<win::Window>(window);
}

}  // namespace vanta
