// Paint requests: InvalidateRect queues one WM_PAINT per window until it has been delivered, and
// UpdateWindow delivers a waiting one at once.
#include "platform/win/internal.h"

namespace vanta::win {

void InvalidateRect(Window window, bool erase) {
  if (!IsWindow(window)) return;
  window->erasePending = window->erasePending || erase;
  if (window->paintPending) return;
  window->paintPending = true;
  PostMessage(window, WM_PAINT, 0, 0);
}

void UpdateWindow(Window window) {
  if (!IsWindow(window) || !window->paintPending) return;
  TakeQueuedMessage(window, WM_PAINT);
  DeliverPaint(window);
}

LParam DeliverPaint(Window window) {
  window->paintPending = false;  // the procedure may ask for the next paint while it paints
  if (window->erasePending) {
    window->erasePending = false;
    SendMessage(window, WM_ERASEBKGND, 0, 0);
  }
  return SendMessage(window, WM_PAINT, 0, 0);
}

}  // namespace vanta::win
