// The operator and conversion routines at the edges of their types: unsigned and signed
// comparisons, null texts, division by zero and by -1, wrapping, and out-of-range conversions.
#include <cmath>
#include <limits>

#include "engine/core/memory_service.h"
#include "tests/arrays/array_support.h"

namespace vanta::test {
namespace {

constexpr std::int64_t LongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t LongMax = std::numeric_limits<std::int64_t>::max();
// This order fixes the index of each answer in the Six arrays below.
constexpr Comparison AllComparisons[] = {Comparison::Equal,          Comparison::Greater,
                                         Comparison::Less,           Comparison::NotEqual,
                                         Comparison::GreaterOrEqual, Comparison::LessOrEqual};

// Answers of the six comparisons, in the order of Comparison.
template <typename Compare, typename T>
std::array<int, 6> Answers(Compare compare, T a, T b) {
  std::array<int, 6> answers;
  for (int i = 0; i < 6; ++i) answers[i] = compare(AllComparisons[i], a, b);
  return answers;
}

using Six = std::array<int, 6>;
// Each array gives the answers in AllComparisons order: Equal is true for equal, greater-or-equal
// and less-or-equal.
constexpr Six Equal = {1, 0, 0, 0, 1, 1}, Above = {0, 1, 0, 1, 1, 0}, Below = {0, 0, 1, 1, 0, 1};

TEST(Comparisons, FollowTheSignednessOfTheirType) {
  // Dwords compare unsigned, so 0xFFFFFFFF is above 1 rather than reading as -1.
  EXPECT_EQ(Answers(CompareDwords, 0xFFFFFFFFu, 1u), Above);
  EXPECT_EQ(Answers(CompareDwords, 5u, 5u), Equal);
  EXPECT_EQ(Answers(CompareLongs, std::int64_t{-1}, std::int64_t{1}), Below);
  // 2^32 and 2^32 - 1 differ only above bit 31, so all 64 bits must take part.
  EXPECT_EQ(Answers(CompareLongs, std::int64_t{0x100000000}, std::int64_t{0xFFFFFFFF}), Above);
  EXPECT_EQ(Answers(CompareLongs, LongMin, LongMax), Below);
  // In IEEE floats, -0 and +0 compare equal.
  EXPECT_EQ(Answers(CompareFloats, -0.0f, 0.0f), Equal);
  EXPECT_EQ(Answers(CompareFloats, 1.5f, 1.25f), Above);
  EXPECT_EQ(Answers(CompareDoubles, 1e-300, 2e-300), Below);
  // NaN is unequal even to itself.
  EXPECT_EQ(CompareDoubles(Comparison::NotEqual, NAN, NAN), 1);
  // A comparison code outside the six answers 0.
  EXPECT_EQ(CompareDwords(static_cast<Comparison>(6), 1, 1), 0);
}

TEST(Comparisons, TextsCompareBytewiseWithNullAsEmpty) {
  const char* null = nullptr;
  // A null text compares as the empty text, whichever side it is on.
  EXPECT_EQ(Answers(CompareTexts, null, ""), Equal);
  EXPECT_EQ(Answers(CompareTexts, null, null), Equal);
  EXPECT_EQ(Answers(CompareTexts, null, "a"), Below);
  EXPECT_EQ(Answers(CompareTexts, "b", "abc"), Above);
  EXPECT_EQ(Answers(CompareTexts, "ab", "abc"), Below);
  EXPECT_EQ(Answers(CompareTexts, "\xE9", "z"), Above);  // bytes compare unsigned
}

TEST(Arithmetic, LongsWrapAndDivisionNeverTraps) {
  struct Case {
    std::int64_t (*operation)(std::int64_t, std::int64_t);
    std::int64_t a, b, result;
  };
  // Division truncates toward zero (-7 / 2 gives -3), and a zero divisor gives 0. The other rows
  // wrap modulo 2^64: LongMax * 2 is 2^64 - 2, which reads as -2.
  const Case cases[] = {
      {DivideLongs, LongMin, -1, LongMin},  // 2^63 wraps; the processor would trap
      {DivideLongs, 42, 0, 0},
      {DivideLongs, LongMin, 0, 0},
      {DivideLongs, -7, 2, -3},
      {DivideLongs, 7, -1, -7},
      {DivideLongs, LongMax, -1, -LongMax},
      {MultiplyLongs, LongMax, 2, -2},
      {MultiplyLongs, LongMin, -1, LongMin},
      {AddLongs, LongMax, 1, LongMin},
      {SubtractLongs, LongMin, 1, LongMax},
  };
  // The operands are streamed so that a failing row can be told apart.
  for (const Case& c : cases) EXPECT_EQ(c.operation(c.a, c.b), c.result) << c.a << ", " << c.b;
}

TEST(Arithmetic, FloatDivisionAndRemainderByZeroGiveZero) {
  // A zero divisor of either sign gives 0 instead of an infinity.
  EXPECT_EQ(DivideFloats(1.0f, 0.0f), 0.0f);
  EXPECT_EQ(DivideFloats(1.0f, -0.0f), 0.0f);
  EXPECT_EQ(DivideFloats(7.0f, 2.0f), 3.5f);
  EXPECT_EQ(FloatRemainder(5.5f, 0.0f), 0.0f);
  EXPECT_EQ(FloatRemainder(5.5f, 2.0f), 1.5f);
  // The remainder takes the dividend's sign: -5.5 = -2 * 2 - 1.5.
  EXPECT_EQ(FloatRemainder(-5.5f, 2.0f), -1.5f);
  EXPECT_EQ(MultiplyFloats(16777216.0f, 1.0f) + 1.0f, 16777216.0f);  // single precision
  // 16777216 is 2^24, the limit of a float's 24-bit significand, so adding 1 is lost in float but
  // kept in double.
  EXPECT_EQ(AddFloats(16777216.0f, 1.0f), 16777216.0f);
  EXPECT_EQ(SubtractFloats(1.0f, 0.25f), 0.75f);
  EXPECT_EQ(AddDoubles(16777216.0, 1.0), 16777217.0);
  // A double product past its range becomes infinity instead of being clamped.
  EXPECT_EQ(MultiplyDoubles(1e200, 1e200), INFINITY);
  EXPECT_EQ(SubtractDoubles(0.5, 0.25), 0.25);
}

TEST(Arithmetic, PowersKeepTheirTypesRules) {
  EXPECT_EQ(PowerInteger(2, 10), 1024.0);
  // The result is a double, so a negative exponent gives a fraction.
  EXPECT_EQ(PowerInteger(2, -1), 0.5);
  EXPECT_EQ(PowerInteger(-2, 31), -2147483648.0);
  EXPECT_EQ(PowerByte(3, 5), 243);
  EXPECT_EQ(PowerByte(2, 9), 0);     // 512: low 8 bits
  // 343 is 0x157; the byte result keeps the low 8 bits, 0x57.
  EXPECT_EQ(PowerByte(7, 3), 0x57);  // 343
  // 2^17 is 0x20000, whose low 16 bits are all zero.
  EXPECT_EQ(PowerWord(2, 17), 0);
  EXPECT_EQ(PowerWord(3, 10), 59049);
  EXPECT_EQ(PowerWord(255, 255), 0);  // beyond 64 bits: the indefinite integer, low bits 0
  // (2^32 - 1)^2 = 2^64 - 2^33 + 1 = 18446744065119617025.
  EXPECT_EQ(PowerDword(0xFFFFFFFFu, 2), 18446744065119617025.0);  // read as unsigned
  EXPECT_EQ(PowerFloat(2.0f, 0.5f), static_cast<float>(std::sqrt(2.0)));
  // The expected value is rounded to float, so the result must match at single precision.
  EXPECT_EQ(PowerDouble(10.0, 0.1), static_cast<float>(std::pow(10.0, 0.1)));
  EXPECT_EQ(PowerLong(-2, 3), -8.0);
  // LongMax cannot be held exactly as a double and rounds up to 2^63.
  EXPECT_EQ(PowerLong(LongMax, 1), 9223372036854775808.0);
}

TEST(Conversions, FloatingValuesTruncateToTheLowBits) {
  EXPECT_EQ(FloatToDword(5e9f), 4294967295u);
  EXPECT_EQ(FloatToDword(-1.0f), 4294967295u);
  // 2^32 - 256 is exactly a float and fits in a dword, so it converts unchanged.
  EXPECT_EQ(FloatToDword(4294967040.0f), 4294967040u);
  EXPECT_EQ(FloatToDword(NAN), 0u);
  EXPECT_EQ(FloatToDword(1e19f), 4294967295u);
  EXPECT_EQ(FloatToDword(INFINITY), 4294967295u);
  EXPECT_EQ(FloatToDword(-1e19f), 0u);
  // 5e9 - 2^32 = 705032704: the double conversion keeps the low 32 bits.
  EXPECT_EQ(DoubleToDword(5e9), 705032704u);  // only the float conversion saturates
  EXPECT_EQ(DoubleToInteger(-2.9), -2);
  EXPECT_EQ(DoubleToInteger(2.9), 2);
  // 3e9 - 2^32 = -1294967296.
  EXPECT_EQ(DoubleToInteger(3e9), -1294967296);
  EXPECT_EQ(DoubleToInteger(1e19), 0);
  // 300.7 truncates to 300, whose low 8 bits are 300 - 256 = 44.
  EXPECT_EQ(DoubleToByte(300.7), 44);
  EXPECT_EQ(DoubleToByte(-1.0), 255);
  // -65537 truncates to -65537, and modulo 65536 that is 65535.
  EXPECT_EQ(DoubleToWord(-65537.5), 65535);
  EXPECT_EQ(DoubleToLong(-9.99), -9);
  // This is the largest double below 2^63, so it still converts exactly.
  EXPECT_EQ(DoubleToLong(9223372036854774784.0), 9223372036854774784);
  // Values at or past 2^63, NaN and infinities all give LongMin, the indefinite integer.
  EXPECT_EQ(DoubleToLong(9223372036854775808.0), LongMin);
  EXPECT_EQ(DoubleToLong(-9223372036854775808.0), LongMin);
  EXPECT_EQ(DoubleToLong(NAN), LongMin);
  EXPECT_EQ(DoubleToLong(-INFINITY), LongMin);
}

TEST(Conversions, IntegersNarrowToTheLowBitsAndWidenByTheirSign) {
  EXPECT_EQ(LongToByte(0x1234), 0x34);
  EXPECT_EQ(LongToWord(-1), 0xFFFF);
  EXPECT_EQ(LongToDword(0x1'2345'6789), 0x23456789u);
  // The low 32 bits of 0x1'8000'0000 are 0x80000000, which is INT32_MIN.
  EXPECT_EQ(LongToInteger(0x1'8000'0000), std::numeric_limits<std::int32_t>::min());
  const std::int32_t integer = -5;
  const std::uint32_t dword = 0xFFFFFFFBu;
  // The argument widens to 64 bits by its own type: the signed -5 extends its sign, while
  // 0xFFFFFFFB extends with zeros to 4294967291.
  EXPECT_EQ(LongToDouble(integer), -5.0);
  EXPECT_EQ(LongToDouble(dword), 4294967291.0);
  // 2^53 + 1 cannot be held exactly in a float or a double; both round to 2^53.
  EXPECT_EQ(LongToFloat(9007199254740993), 9007199254740992.0f);
  EXPECT_EQ(LongToDouble(9007199254740993), 9007199254740992.0);
  EXPECT_EQ(DoubleToFloat(0.1), 0.1f);
}

TEST(TextOperators, MakeNewTextsAndFreeTheDestination) {
  // A null destination and null operands read as empty texts.
  char* text = ConcatenateTexts(nullptr, nullptr, "x");
  EXPECT_STREQ(text, "x");
  text = ConcatenateTexts(text, text, text);  // the destination is also both operands
  EXPECT_STREQ(text, "xx");
  // Two null operands still make a new empty text, not a null.
  text = ConcatenateTexts(text, nullptr, nullptr);
  EXPECT_STREQ(text, "");
  text = AssignText(text, "copy");
  EXPECT_STREQ(text, "copy");
  text = AssignText(text, text);
  EXPECT_STREQ(text, "copy");
  // Assigning null leaves no text at all, unlike concatenation.
  text = AssignText(text, nullptr);
  EXPECT_EQ(text, nullptr);
  text = AssignText(text, "last");
  // ReleaseText returns null so the caller can store it back into the variable.
  EXPECT_EQ(ReleaseText(text), nullptr);
  EXPECT_EQ(ReleaseText(nullptr), nullptr);
}

TEST(MemoryRoutines, WrapTheCoreAllocator) {
  auto* block = static_cast<char*>(AllocateMemory(8));
  ASSERT_NE(block, nullptr);
  FillMemory(block, 'a', 8);
  CopyMemory(block + 2, block, 4);  // overlapping copies move
  std::memcpy(block, "01234567", 8);
  // Copying 4 bytes from 0 to 2 gives "01" + "0123" + "67". A forward byte-by-byte copy would give
  // "01010167" instead.
  CopyMemory(block + 2, block, 4);
  EXPECT_EQ(std::string(block, 8), "01012367");
  FreeMemory(block);
  FreeMemory(nullptr);
  // A request for zero bytes returns null.
  EXPECT_EQ(AllocateMemory(0), nullptr);
  // A block from AllocateMemory may be released as a text, and the other way round.
  char* text = AssignText(nullptr, "shared");
  FreeMemory(text);
}

}  // namespace
}  // namespace vanta::test
