// Windows: creation flags, captions through WM_SETTEXT, default processing, destruction, paint
// delivery and lookup by caption.
#include <string>

#include "tests/platform_win/recorder.h"

namespace vanta::win::testing {
namespace {

using Windows = RecorderWindow;

SDL_Window* Sdl(Window window) { return static_cast<SDL_Window*>(NativeWindow(window)); }

TEST_F(Windows, CreateWindowMakesAHiddenGlWindowOfTheClientSize) {
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "x11") {
    // HasRealDisplay is true only with the x11 driver and false with offscreen; other drivers are
    // not checked.
    EXPECT_EQ(HasRealDisplay(), driver == "x11");
  }
  const std::uint32_t flags = SDL_GetWindowFlags(Sdl(window));
  EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
  EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_FALSE(flags & SDL_WINDOW_BORDERLESS);
  EXPECT_FALSE(IsWindowVisible(window));
  const Rect client = GetClientRect(window);
  // The client rectangle matches the 320 by 240 size the fixture requested.
  EXPECT_EQ((std::vector<int>{client.left, client.top, client.right, client.bottom}),
            (std::vector<int>{0, 0, 320, 240}));

  ShowWindow(window, true);
  EXPECT_TRUE(IsWindowVisible(window));
  // Resizing through SetWindowPosition changes the client size directly to 200 by 100.
  SetWindowPosition(window, 0, 0, 200, 100, true);
  EXPECT_EQ(GetClientRect(window).right, 200);
  EXPECT_EQ(GetClientRect(window).bottom, 100);

  // WS_POPUP gives a borderless, fixed-size window, and WS_VISIBLE shows it without a ShowWindow
  // call.
  Window popup = CreateWindow("recorder", "Popup", WS_POPUP | WS_VISIBLE, 0, 0, 64, 32);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(Sdl(popup)) & SDL_WINDOW_BORDERLESS);
  EXPECT_FALSE(SDL_GetWindowFlags(Sdl(popup)) & SDL_WINDOW_RESIZABLE);
  EXPECT_TRUE(IsWindowVisible(popup));
  DestroyWindow(popup);

  EXPECT_EQ(CreateWindow("no such class", "x", 0, 0, 0, 10, 10), nullptr);
  // The fixture already registered recorder, so registering it again fails.
  EXPECT_FALSE(RegisterWindowClass("recorder", Record));
}

// Returning 0 for WM_SETTEXT makes SetWindowText report failure and leaves the caption unchanged.
LParam ConsumeSetText(Window, std::uint32_t message, WParam, LParam) {
  return message == WM_SETTEXT ? 0 : 1;
}
LParam DefaultProcessing(Window w, std::uint32_t message, WParam wParam, LParam lParam) {
  return DefWindowProc(w, message, wParam, lParam);
}

TEST_F(Windows, SetWindowTextChangesTheCaptionOnlyThroughDefaultProcessing) {
  // SetWindowProcedure returns the procedure it replaced, here the fixture's Record.
  EXPECT_EQ(SetWindowProcedure(window, ConsumeSetText), &Record);
  EXPECT_FALSE(SetWindowText(window, "PARENT|4660"));
  EXPECT_EQ(GetWindowText(window), "Recorder");
  EXPECT_STREQ(SDL_GetWindowTitle(Sdl(window)), "Recorder");

  SetWindowProcedure(window, DefaultProcessing);
  EXPECT_TRUE(SetWindowText(window, "Caf\xE9"));  // Windows-1252
  EXPECT_EQ(GetWindowText(window), "Caf\xE9");
  // The caption is kept in Windows-1252, while SDL's title holds the same text as UTF-8.
  EXPECT_STREQ(SDL_GetWindowTitle(Sdl(window)), "Caf\xC3\xA9");
  // The lookup ignores letter case, so the upper-case letters still find the caption.
  EXPECT_EQ(FindWindow("CAF\xE9"), window);
  EXPECT_EQ(FindWindow("Recorder"), nullptr);
}

TEST_F(Windows, DefaultCloseDestroysTheWindowAfterWmDestroy) {
  PostMessage(window, WM_USER + 2, 0, 0);
  received.clear();
  // SendMessage delivers at once and returns the procedure's result; Record returns 0 without
  // closing.
  EXPECT_EQ(SendMessage(window, WM_CLOSE, 0, 0), 0);  // the recorder does not close
  EXPECT_TRUE(IsWindow(window));

  SDL_Window* sdl = Sdl(window);
  const std::uint32_t id = SDL_GetWindowID(sdl);
  // Default processing of WM_CLOSE sends WM_DESTROY and then destroys the window and its SDL
  // window.
  DefWindowProc(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
  Pump();  // the message posted before has gone with the window
  EXPECT_EQ(received, (std::vector<Received>{Got(WM_CLOSE, 0, 0), Got(WM_DESTROY, 0, 0)}));
  EXPECT_EQ(FindWindow("Recorder"), nullptr);
  // Sending to a destroyed window returns 0 and records nothing.
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
}

TEST_F(Windows, UpdateWindowPaintsAtOnceAndEraseComesFirst) {
  // With erase set to true, UpdateWindow sends WM_ERASEBKGND before WM_PAINT, both immediately
  // rather than through the queue.
  InvalidateRect(window, true);
  UpdateWindow(window);
  EXPECT_EQ(received, (std::vector<Received>{Got(WM_ERASEBKGND, 0, 0), Got(WM_PAINT, 0, 0)}));
  received.clear();
  Pump();
  EXPECT_TRUE(received.empty());  // nothing left in the queue
  // The region was validated by the first update, so a second update paints nothing.
  UpdateWindow(window);
  EXPECT_TRUE(received.empty());  // nothing to paint
}

}  // namespace
}  // namespace vanta::win::testing
