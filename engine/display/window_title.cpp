// The window title: kept by the display module and set on the main window at once.
#include <string>

#include "engine/core/main_window.h"
#include "vanta/display.h"

namespace vanta {

namespace {
constexpr std::size_t TitleLimit = 255;
std::string windowTitle;
}  // namespace

void SetWindowTitle(const char* title) {
  windowTitle.assign(title ? title : "");
  if (windowTitle.size() > TitleLimit) windowTitle.resize(TitleLimit);
  if (win::Window window = core::MainWindow()) win::SetWindowText(window, windowTitle.c_str());
}

}  // namespace vanta
