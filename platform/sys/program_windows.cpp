// Closing another process's windows on X11. libX11 is opened when the command runs, so the
// engine neither links it nor needs a display: without one nothing happens. A window belongs to
// the process named by its _NET_WM_PID; it is asked to close with WM_DELETE_WINDOW, the message
// a window manager sends when its close button is pressed. libX11 stays loaded once opened.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <type_traits>

#include "platform/sys/process.h"

namespace vanta::sys {

namespace {

struct Xlib {
  decltype(&XOpenDisplay) openDisplay;
  decltype(&XCloseDisplay) closeDisplay;
  decltype(&XInternAtom) internAtom;
  decltype(&XQueryTree) queryTree;
  decltype(&XGetWindowProperty) getWindowProperty;
  decltype(&XSendEvent) sendEvent;
  decltype(&XFlush) flush;
  decltype(&XFree) free;
};

bool Load(void* library, Xlib& x) {
  auto find = [library](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    return function != nullptr;
  };
  return find(x.openDisplay, "XOpenDisplay") && find(x.closeDisplay, "XCloseDisplay") &&
         find(x.internAtom, "XInternAtom") && find(x.queryTree, "XQueryTree") &&
         find(x.getWindowProperty, "XGetWindowProperty") && find(x.sendEvent, "XSendEvent") &&
         find(x.flush, "XFlush") && find(x.free, "XFree");
}

class WindowCloser {
 public:
  WindowCloser(const Xlib& x, Display* display, int processId)
      : x_(x), display_(display), processId_(processId),
        pidAtom_(x.internAtom(display, "_NET_WM_PID", True)),
        protocols_(x.internAtom(display, "WM_PROTOCOLS", False)),
        deleteWindow_(x.internAtom(display, "WM_DELETE_WINDOW", False)) {}

  // Top-level windows and, for window managers that wrap them in frames, the frames' children.
  void Visit(Window window, int depth) {
    if (pidAtom_ == None) return;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!x_.queryTree(display_, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
      if (OwnedByProcess(children[i]))
        Close(children[i]);
      else if (depth == 0)
        Visit(children[i], 1);
    }
    if (children) x_.free(children);
  }

 private:
  bool OwnedByProcess(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    const bool read = x_.getWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL,
                                           &type, &format, &items, &after, &value) == Success;
    const bool owned = read && value && format == 32 && items == 1 &&
                       static_cast<long>(*reinterpret_cast<unsigned long*>(value)) == processId_;
    if (value) x_.free(value);
    return owned;
  }

  void Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow_);
    event.xclient.data.l[1] = CurrentTime;
    x_.sendEvent(display_, window, False, NoEventMask, &event);
  }

  const Xlib& x_;
  Display* display_;
  int processId_;
  Atom pidAtom_, protocols_, deleteWindow_;
};

}  // namespace

void CloseProcessWindows(int processId) {
  if (processId <= 0) return;
  static void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  static Xlib x{};
  static const bool loaded = library && Load(library, x);
  if (!loaded) return;
  if (Display* display = x.openDisplay(nullptr)) {
    WindowCloser(x, display, processId).Visit(DefaultRootWindow(display), 0);
    x.flush(display);
    x.closeDisplay(display);
  }
}

}  // namespace vanta::sys
