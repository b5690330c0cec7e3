// The string commands that search, compare and split texts. Tokens are taken from a copy of the
// text made by FirstToken, so the program may change or free its text between NextToken calls.
#include <cstring>
#include <string>

#include "engine/text/returned_text.h"
#include "engine/text/text_state.h"
#include "vanta/text.h"

namespace vanta {

namespace {

std::string_view View(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// An empty character text names no character, so it is never found.
int CharacterPosition(const char* text, const char* character, bool last) {
  const std::string_view t = View(text), c = View(character);
  if (c.empty()) return 0;
  const std::size_t at = last ? t.rfind(c[0]) : t.find(c[0]);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

char* TakeToken(char* previous, const char* delimiters) {
  text::TextState& s = text::State();
  const std::string_view d = View(delimiters);
  const std::string& t = s.tokenText;
  std::size_t start = s.tokenPosition;
  while (start < t.size() && d.find(t[start]) != std::string_view::npos) ++start;
  std::size_t end = start;
  while (end < t.size() && d.find(t[end]) == std::string_view::npos) ++end;
  s.tokenPosition = end < t.size() ? end + 1 : end;
  return text::ReturnText(previous, std::string_view(t).substr(start, end - start));
}

}  // namespace

int FirstCharacterPosition(const char* text, const char* character) {
  return CharacterPosition(text, character, false);
}

int LastCharacterPosition(const char* text, const char* character) {
  return CharacterPosition(text, character, true);
}

int TextPosition(const char* text, const char* search) {
  const std::string_view t = View(text), s = View(search);
  if (s.empty()) return 0;
  const std::size_t at = t.find(s);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int TextsEqual(const char* a, const char* b) { return View(a) == View(b) ? 1 : 0; }

char* FirstToken(char* previous, const char* text, const char* delimiters) {
  text::TextState& s = text::State();
  s.tokenText.assign(View(text));
  s.tokenPosition = 0;
  return TakeToken(previous, delimiters);
}

char* NextToken(char* previous, const char* delimiters) { return TakeToken(previous, delimiters); }

}  // namespace vanta
