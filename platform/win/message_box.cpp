// Message boxes: a real box on a real display, otherwise one line on standard error, so that a
// headless run never waits for a click; notices, one line on standard error. The last of each is
// kept for tests.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/win/internal.h"
#include "platform/win/windows1252.h"

namespace vanta::win {
namespace {

ShownMessage& Last() {
  static auto& last = *new ShownMessage;
  return last;
}

std::string& LastNoticeText() {
  static auto& text = *new std::string;
  return text;
}

bool MessagesGoToStderr() {
  const char* setting = std::getenv("VANTA_MESSAGES");
  return (setting && std::string_view(setting) == "stderr") || !HasRealDisplay();
}

// Line breaks and other control bytes (and the bytes Windows-1252 leaves undefined, which would
// read as terminal controls) become spaces, so a text cannot break the line or drive the terminal.
std::string OneLine(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
        byte == 0x90 || byte == 0x9D)
      c = ' ';
  }
  return Windows1252ToUtf8(text);
}

}  // namespace

void MessageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
  ShownMessage& last = Last();
  last.text = text;
  last.caption = caption;
  last.icon = icon;
  ++last.count;

  if (!MessagesGoToStderr()) {
    const std::uint32_t flags = icon == MessageIcon::Error         ? SDL_MESSAGEBOX_ERROR
                                : icon == MessageIcon::Information ? SDL_MESSAGEBOX_INFORMATION
                                                                   : 0;
    if (SDL_ShowSimpleMessageBox(flags, Windows1252ToUtf8(caption).c_str(),
                                 Windows1252ToUtf8(text).c_str(), nullptr) == 0)
      return;
  }
  std::fprintf(stderr, "%s: %s\n", OneLine(caption).c_str(), OneLine(text).c_str());
  std::fflush(stderr);
}

const ShownMessage& LastMessage() { return Last(); }

void Notice(const std::string& text) {
  LastNoticeText() = text;
  std::fprintf(stderr, "Vanta: %s\n", OneLine(text).c_str());
  std::fflush(stderr);
}

const std::string& LastNotice() { return LastNoticeText(); }

}  // namespace vanta::win
