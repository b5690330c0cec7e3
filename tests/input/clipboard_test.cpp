// Clipboard commands on the headless window system (the real X clipboard is tested under Xvfb).
#include "tests/input/input_fixture.h"

namespace vanta::test {
namespace {

TEST_F(InputTest, ClipboardTextRoundTripsInWindows1252) {
  WriteToClipboard("Gr\xFC\xDF" "e \x80 5");
  char* text = GetClipboard(nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Gr\xFC\xDF" "e \x80 5");
  char utf8[64] = {};
  char* raw = SDL_GetClipboardText();
  SDL_strlcpy(utf8, raw, sizeof utf8);
  SDL_free(raw);
  EXPECT_STREQ(utf8, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5");

  WriteToClipboard(nullptr);  // nothing happens
  text = GetClipboard(text);
  EXPECT_STREQ(text, "Gr\xFC\xDF" "e \x80 5");
  GetClipboard(text);
}

}  // namespace
}  // namespace vanta::test
