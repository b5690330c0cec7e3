// Line input at the console: characters typed into the window's entry buffer are taken one per
// message pass, echoed at the cursor where the input began, and the line ends on Return or
// Escape. Backspace removes the last character (never more than the line holds); other control
// characters are not kept.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/arrays/new_text.h"
#include "engine/core/console.h"
#include "engine/core/core_state.h"
#include "engine/core/memory_service.h"
#include "vanta/commands.h"
#include "vanta/draw2d.h"
#include "vanta/text.h"

namespace vanta {

namespace {

constexpr char kBackspace = 8, kReturn = 13, kEscape = 27;

std::size_t EntryLength() {
  const char* entry = core::Data().EntryBuffer;
  return entry ? std::strlen(entry) : 0;
}

// Clears what the old line drew beyond the new line's end.
void ClearTail(int from, int to, int y) {
  if (core::DisplayConsole()) {
    CoreData& d = core::Data();
    const Colour ink = d.InkColour, paper = d.PaperColour;
    SetInk(paper, paper);
    DrawBox(from, y, to, y + TextHeight("_"));
    SetInk(ink, paper);
  } else {
    core::PlainFill(from, y, to, y + core::PlainTextExtent("_").height);
  }
}

int LineHeight() {
  return core::DisplayConsole() ? TextHeight(" ") : core::PlainTextExtent(" ").height;
}

std::string ReadLine() {
  CoreData& d = core::Data();
  ClearEntryBuffer();
  const int x0 = d.TextCursorX, y0 = d.TextCursorY;
  int lineEnd = x0;
  std::string line;
  std::size_t read = 0;
  bool ended = false;
  while (true) {
    const std::size_t length = EntryLength();
    if (read < length) {
      const char c = d.EntryBuffer[read++];
      if (c == kReturn || c == kEscape) {
        ended = true;
      } else if (c == kBackspace) {
        if (!line.empty()) line.pop_back();
      } else if (static_cast<unsigned char>(c) >= 32) {
        line += c;
      }
    } else if (length < read) {
      // The entry buffer was emptied under us: the last character goes (an empty line stays
      // empty) and reading goes on from what the buffer holds now.
      if (!line.empty()) line.pop_back();
      read = length;
    }
    SetConsoleCursor(x0, y0);
    PrintTextNoNewLine(line.c_str());
    if (d.TextCursorX < lineEnd) ClearTail(d.TextCursorX, lineEnd, y0);
    lineEnd = d.TextCursorX;
    if (core::DisplayConsole()) SyncFrame();
    if (ProcessMessages() == 1 || ended) break;
  }
  d.TextCursorX = 0;
  d.TextCursorY += LineHeight();
  return line;
}

}  // namespace

char* InputText(char* previous) {
  core::Free(previous);
  return arrays::NewText(ReadLine().c_str());
}

std::int64_t InputInteger() { return std::strtoll(ReadLine().c_str(), nullptr, 10); }

double InputFloat() { return std::strtod(ReadLine().c_str(), nullptr); }

}  // namespace vanta
