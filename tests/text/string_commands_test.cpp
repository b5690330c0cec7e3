// The string commands at their edges. Every returned text is freed through the core allocator
// by the next call, as a program does.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/core/memory_service.h"
#include "vanta/vanta.h"

namespace vanta::test {
namespace {

// Calls a text command with the previous result, as a program would, and keeps the new one.
class Texts {
 public:
  // Frees the last result still held, so the final text of a test is released too.
  ~Texts() { core::Free(last_); }
  // Hands the previous result to the command and keeps whatever comes back, so each text lives
  // until the next call. A null result reads as "<null>", distinct from the empty text.
  std::string operator()(const std::function<char*(char*)>& command) {
    last_ = command(last_);
    return last_ ? std::string(last_) : std::string("<null>");
  }

 private:
  char* last_ = nullptr;
};

TEST(StringCommands, TextResultsAtTheirEdges) {
  Texts t;
  // BitString writes % and all 32 bits, high bit first. FloatText gives 12 significant digits with
  // trailing zeros dropped: 0.1f is 0.100000001490..., hence 0.10000000149. CharacterAt counts
  // from 1, and 0, negative or past-the-end positions give "". Negative or zero lengths give "",
  // and lengths past the end give the whole text. LowerText leaves the high byte 0xC9 as it is.
  const struct {
    const char* what;
    std::function<char*(char*)> command;
    const char* expected;
  } cases[] = {
      {"hex 255", [](char* p) { return HexString(p, 255); }, "FF"},
      {"hex of all ones", [](char* p) { return HexString(p, 0xFFFFFFFFu); }, "FFFFFFFF"},
      {"bits of 5", [](char* p) { return BitString(p, 5); }, "%00000000000000000000000000000101"},
      {"bits of the top bit", [](char* p) { return BitString(p, 0x80000000u); },
       "%10000000000000000000000000000000"},
      {"character 65", [](char* p) { return CharacterText(p, 65); }, "A"},
      {"character 0", [](char* p) { return CharacterText(p, 0); }, ""},
      {"left 3", [](char* p) { return LeftText(p, "abcdef", 3); }, "abc"},
      {"left 0", [](char* p) { return LeftText(p, "abcdef", 0); }, ""},
      {"left -4", [](char* p) { return LeftText(p, "abcdef", -4); }, ""},
      {"left past the end", [](char* p) { return LeftText(p, "abc", 99); }, "abc"},
      {"right 2", [](char* p) { return RightText(p, "abcdef", 2); }, "ef"},
      {"right past the end", [](char* p) { return RightText(p, "abc", 99); }, "abc"},
      {"right negative", [](char* p) { return RightText(p, "abc", -1); }, ""},
      {"right of null", [](char* p) { return RightText(p, nullptr, 2); }, ""},
      {"character at 1", [](char* p) { return CharacterAt(p, "xyz", 1); }, "x"},
      {"character at the end", [](char* p) { return CharacterAt(p, "xyz", 3); }, "z"},
      {"character at 0", [](char* p) { return CharacterAt(p, "xyz", 0); }, ""},
      {"character past the end", [](char* p) { return CharacterAt(p, "xyz", 4); }, ""},
      {"character at negative", [](char* p) { return CharacterAt(p, "xyz", -2); }, ""},
      {"lower", [](char* p) { return LowerText(p, "MiXeD 123 \xC9"); }, "mixed 123 \xC9"},
      {"upper", [](char* p) { return UpperText(p, "MiXeD 123"); }, "MIXED 123"},
      {"float 0.1", [](char* p) { return FloatText(p, 0.1f); }, "0.10000000149"},
      {"float 1e20", [](char* p) { return FloatText(p, 1e20f); }, "1.00000002004e+20"},
      {"integer min", [](char* p) { return IntegerText(p, INT_MIN); }, "-2147483648"},
      {"double 0.1", [](char* p) { return DoubleText(p, 0.1); }, "0.1"},
      {"double third", [](char* p) { return DoubleText(p, 1.0 / 3.0); }, "0.3333333333333333"},
      {"spaces 3", [](char* p) { return Spaces(p, 3); }, "   "},
      {"spaces -1", [](char* p) { return Spaces(p, -1); }, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(t(c.command), c.expected) << c.what;
}

TEST(StringCommands, NumberAndSearchResultsAtTheirEdges) {
  // Positions count from 1 and 0 means not found, so an empty search text also gives 0. Only the
  // first character of the search text is sought, so "nx" finds the n at 3. CharacterCode reads
  // the byte as unsigned, giving 255. TextToInteger64 clamps an overflowing number to LLONG_MAX,
  // and text without digits gives 0.
  const struct {
    const char* what;
    long long got, expected;
  } cases[] = {
      {"code of A", CharacterCode("ABC"), 65},
      {"code of a high byte", CharacterCode("\xFF"), 255},
      {"code of empty", CharacterCode(""), 0},
      {"code of null", CharacterCode(nullptr), 0},
      {"length", TextLength("hello"), 5},
      {"length of null", TextLength(nullptr), 0},
      {"first position", FirstCharacterPosition("banana", "a"), 2},
      {"last position", LastCharacterPosition("banana", "a"), 6},
      {"only the first character counts", FirstCharacterPosition("banana", "nx"), 3},
      {"absent character", FirstCharacterPosition("banana", "z"), 0},
      {"empty character text", FirstCharacterPosition("banana", ""), 0},
      {"empty character text, last", LastCharacterPosition("banana", ""), 0},
      {"text position", TextPosition("the cat sat", "sat"), 9},
      {"absent text", TextPosition("the cat", "dog"), 0},
      {"empty search", TextPosition("the cat", ""), 0},
      {"equal", TextsEqual("abc", "abc"), 1},
      {"case differs", TextsEqual("abc", "ABC"), 0},
      {"null equals empty", TextsEqual(nullptr, ""), 1},
      {"integer 64", TextToInteger64("-9000000000"), -9000000000LL},
      {"integer 64 saturates", TextToInteger64("99999999999999999999"), LLONG_MAX},
      {"integer of words", TextToInteger64("abc"), 0},
      {"integer of null", TextToInteger64(nullptr), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // Text that is not a number, and null, give 0.
  EXPECT_FLOAT_EQ(TextToFloat("2.5e1"), 25.0f);
  EXPECT_FLOAT_EQ(TextToFloat("pi"), 0.0f);
  EXPECT_FLOAT_EQ(TextToFloat(nullptr), 0.0f);
}

TEST(StringCommands, AppendMakesRoomForTheJoinedText) {
  char* text = nullptr;
  // A null text starts from nothing, and the result is the joined length plus one: 3 characters
  // give 4, and 1003 give 1004.
  EXPECT_EQ(AppendText(&text, "abc"), 4);
  // Long appends to a text of exactly its own length: the old block would overflow.
  const std::string tail(1000, 'x');
  EXPECT_EQ(AppendText(&text, tail.c_str()), 1004);
  EXPECT_EQ(std::string(text), "abc" + tail);
  // Appending null leaves the text and its length unchanged.
  EXPECT_EQ(AppendText(&text, nullptr), 1004);
  // ReverseText works in place, so text keeps the same block.
  ReverseText(text);
  EXPECT_EQ(std::string(text), tail + "cba");
  // After AppendText the caller owns the block and releases it through the core allocator.
  core::Free(text);
  // A null address gets 0 and nothing is made.
  EXPECT_EQ(AppendText(nullptr, "x"), 0);
}

TEST(StringCommands, TokensComeFromACopyOfTheText) {
  Texts t;
  std::string source = "alpha, beta;;gamma ";
  // FirstToken keeps its own copy of the text, so overwriting source afterwards does not change
  // what NextToken returns.
  EXPECT_EQ(t([&](char* p) { return FirstToken(p, source.c_str(), ",; "); }), "alpha");
  source.assign(source.size(), '#');  // the program changes its text between calls
  // A run of separators counts as one, so ";;" between beta and gamma yields no empty token.
  EXPECT_EQ(t([](char* p) { return NextToken(p, ",; "); }), "beta");
  EXPECT_EQ(t([](char* p) { return NextToken(p, ",; "); }), "gamma");
  // Once the tokens run out, every further NextToken returns "".
  EXPECT_EQ(t([](char* p) { return NextToken(p, ",; "); }), "");
  EXPECT_EQ(t([](char* p) { return NextToken(p, ",; "); }), "");
  // A text made only of separators gives "", and an empty separator set returns the whole text as
  // one token.
  EXPECT_EQ(t([](char* p) { return FirstToken(p, ",,,", ","); }), "");
  EXPECT_EQ(t([](char* p) { return FirstToken(p, "a-b", ""); }), "a-b");
}

}  // namespace
}  // namespace vanta::test
