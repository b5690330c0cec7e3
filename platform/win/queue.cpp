// The message queue: one FIFO for posted messages and translated SDL input, the quit request that
// is only handed out when the queue is empty, and dispatch to window procedures. TranslateMessage
// sees the modifier keys as they were when the key message it is given was taken from the queue.
#include <algorithm>
#include <deque>

#include "platform/win/internal.h"

namespace vanta::win {
namespace {

struct QueuedMessage {
  Message message;
  std::optional<std::uint16_t> keyModifiers;
};

struct Queue {
  std::deque<QueuedMessage> messages;
  bool quitPosted = false;
  int exitCode = 0;
  std::uint16_t keyModifiers = 0;  // as of the last key message taken
};

Queue& TheQueue() {
  static auto& queue = *new Queue;
  return queue;
}

void PollSdlEvents() {
  if (!VideoReady()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) TranslateSdlEvent(event);
}

// The character a key types when text input does not report it: control characters.
int ControlCharacterOf(int virtualKey, std::uint16_t modifiers) {
  switch (virtualKey) {
    case VK_BACK:
      return 8;
    case VK_TAB:
      return 9;
    case VK_RETURN:
      return 13;
    case VK_ESCAPE:
      return 27;
    default:
      break;
  }
  const bool control = (modifiers & KMOD_CTRL) != 0, alt = (modifiers & KMOD_ALT) != 0;
  if (control && !alt && virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 1;
  return 0;
}

}  // namespace

void PostInputMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam,
                      std::optional<std::uint16_t> keyModifiers) {
  TheQueue().messages.push_back({{window, message, wParam, lParam}, keyModifiers});
}

void PostMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
  if (window && !IsWindow(window)) return;
  PostInputMessage(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  Queue& queue = TheQueue();
  queue.quitPosted = true;
  queue.exitCode = exitCode;
}

void ForgetMessagesFor(Window window) {
  std::erase_if(TheQueue().messages,
                [window](const QueuedMessage& q) { return q.message.window == window; });
}

bool TakeQueuedMessage(Window window, std::uint32_t message) {
  auto& messages = TheQueue().messages;
  const auto found = std::find_if(messages.begin(), messages.end(), [&](const QueuedMessage& q) {
    return q.message.window == window && q.message.message == message;
  });
  if (found == messages.end()) return false;
  messages.erase(found);
  return true;
}

bool PeekMessage(Message& message) {
  PollSdlEvents();
  Queue& queue = TheQueue();
  if (!queue.messages.empty()) {
    const QueuedMessage next = queue.messages.front();
    queue.messages.pop_front();
    if (next.keyModifiers) queue.keyModifiers = *next.keyModifiers;
    message = next.message;
    return true;
  }
  if (queue.quitPosted) {
    queue.quitPosted = false;
    message = {nullptr, WM_QUIT, static_cast<WParam>(static_cast<LParam>(queue.exitCode)), 0};
    return true;
  }
  return false;
}

void TranslateMessage(const Message& message) {
  if (message.message != WM_KEYDOWN) return;
  Queue& queue = TheQueue();
  const int character = ControlCharacterOf(static_cast<int>(message.wParam), queue.keyModifiers);
  // The character comes before anything already queued, the key's release included.
  if (character != 0)
    queue.messages.push_front(
        {{message.window, WM_CHAR, static_cast<WParam>(character), message.lParam}, {}});
}

LParam SendMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam) {
  return IsWindow(window) ? window->procedure(window, message, wParam, lParam) : 0;
}

LParam DispatchMessage(const Message& message) {
  if (!IsWindow(message.window)) return 0;
  if (message.message == WM_PAINT) return DeliverPaint(message.window);
  return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

}  // namespace vanta::win
