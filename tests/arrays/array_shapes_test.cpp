// Declaring, redeclaring, releasing and growing arrays, and the index.
#include <array>
#include <functional>
#include <limits>

#include "tests/arrays/array_support.h"

namespace vanta::test {
namespace {

using Products = std::array<std::uint32_t, 9>;

Products ProductsOf(ArrayHandle array) {
  Products products;
  std::copy_n(HeaderOf(array)->DimensionProducts, 9, products.begin());
  return products;
}

TEST_F(ArraysTest, DeclaredArraysDescribeTheirShape) {
  struct Case {
    std::uint32_t code;
    std::array<std::uint32_t, 9> highest;
    std::uint32_t count;
    Products products;
  };
  const Case cases[] = {
      {40, {10}, 11, {11}},
      {40, {3, 4}, 20, {4, 20}},
      {86, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 512, {2, 4, 8, 16, 32, 64, 128, 256, 512}},
      {13, {0}, 1, {1}},
      // A gap: dimension 1 is absent, so P1 on are 0 while dimension 2 still counts.
      {24, {2, 0, 4}, 15, {3}},
      {82, {2}, 3, {3}},
  };
  for (const Case& c : cases) {
    const auto& d = c.highest;
    ArrayHandle array = DeclareArray(c.code, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]);
    ASSERT_NE(array, nullptr) << c.code;
    const ArrayHeader& header = *HeaderOf(array);
    EXPECT_EQ(header.ElementCount, c.count);
    EXPECT_EQ(header.ElementSize, c.code / 10);
    EXPECT_EQ(header.ElementKind, c.code % 10);
    EXPECT_EQ(header.CurrentIndex, 0);
    EXPECT_EQ(ProductsOf(array), c.products);
    std::vector<std::uint32_t> identity(c.count);
    for (std::uint32_t i = 0; i < c.count; ++i) identity[i] = i;
    EXPECT_EQ(Slots(array), identity);
    for (std::uint32_t i = 0; i < c.count * header.ElementSize; ++i)
      ASSERT_EQ(StorageOf(array)[i], 0);
    ExpectSoundBlock(array);
    ReleaseArray(array);
  }
}

TEST_F(ArraysTest, ArraysThatCannotBeMadeAreNull) {
  EXPECT_EQ(DeclareArray(40, 65535, 65536), nullptr);                    // 2^32 + 65536 elements
  EXPECT_EQ(DeclareArray(40, 0xFFFFFFFFu), nullptr);                     // highest index 2^32 - 1
  EXPECT_EQ(DeclareArray(40, 15, 15, 15, 15, 15, 15, 15, 15), nullptr);  // 16^8 = 2^32
  EXPECT_EQ(DeclareArray(2, 3), nullptr);                                // elements of 0 bytes
  EXPECT_EQ(DeclareArray(42, 3), nullptr);  // a text element must hold a pointer
  EXPECT_EQ(CreateArrayBlock(0xFFFFFFFFu, 0xFFFFFFFFu, 0), nullptr);  // more bytes than exist
  EXPECT_EQ(slot, 0);
}

// Fills element (i0, i1, i2) of a three-dimensional integer array with i0 + 10 i1 + 100 i2.
void FillCube(ArrayHandle array, std::uint32_t n0, std::uint32_t n1, std::uint32_t n2) {
  const std::uint32_t* p = HeaderOf(array)->DimensionProducts;
  for (std::uint32_t i2 = 0; i2 < n2; ++i2)
    for (std::uint32_t i1 = 0; i1 < n1; ++i1)
      for (std::uint32_t i0 = 0; i0 < n0; ++i0)
        SetValueAt<std::int32_t>(array, i0 + i1 * p[0] + i2 * p[1], i0 + 10 * i1 + 100 * i2);
}

TEST_F(ArraysTest, RedeclaringKeepsTheElementsBothShapesShare) {
  ArrayHandle cube = DeclareArray(40, 2, 2, 2);
  FillCube(cube, 3, 3, 3);
  cube = RedeclareArray(cube, 40, 3, 3, 3);
  ASSERT_EQ(CountOf(cube), 64u);
  const std::uint32_t* p = HeaderOf(cube)->DimensionProducts;
  for (std::uint32_t i2 = 0; i2 < 4; ++i2)
    for (std::uint32_t i1 = 0; i1 < 4; ++i1)
      for (std::uint32_t i0 = 0; i0 < 4; ++i0) {
        const bool kept = i0 < 3 && i1 < 3 && i2 < 3;
        EXPECT_EQ(ValueAt<std::int32_t>(cube, i0 + i1 * p[0] + i2 * p[1]),
                  kept ? static_cast<std::int32_t>(i0 + 10 * i1 + 100 * i2) : 0);
      }
  cube = RedeclareArray(cube, 40, 1, 1);  // 2 x 2, the third dimension gone
  EXPECT_EQ(Integers(cube), (std::vector<std::int32_t>{0, 1, 10, 11}));
  ReleaseArray(cube);
}

TEST_F(ArraysTest, RedeclaringAListFollowsItsProducts) {
  struct Case {
    const char* name;
    std::function<ArrayHandle(ArrayHandle)> before;
    std::uint32_t code, highest;
    std::vector<std::int32_t> result;
  };
  const Case cases[] = {
      {"shrink", nullptr, 40, 2, {1, 2, 3}},
      {"grow", nullptr, 40, 7, {1, 2, 3, 4, 5, 0, 0, 0}},
      {"other code", nullptr, 41, 7, {1, 2, 3, 4, 5}},
      // P0 stays 5 after an append, so only the first five elements are old extents.
      {"after an append",
       [](ArrayHandle a) {
         a = ListAppend(a);
         SetValueAt<std::int32_t>(a, 5, 6);
         return a;
       },
       40,
       7,
       {1, 2, 3, 4, 5, 0, 0, 0}},
      // After removals the table holds fewer entries than P0: only live entries are read.
      {"after removals",
       [](ArrayHandle a) {
         QueuePop(a);
         QueuePop(a);
         return a;
       },
       40,
       7,
       {3, 4, 5, 0, 0, 0, 0, 0}},
      {"after a clear",
       [](ArrayHandle a) {
         ListClear(a);
         return a;
       },
       40,
       3,
       {0, 0, 0, 0}},
      {"after a prepend",
       [](ArrayHandle a) { return ListPrepend(a); },
       40,
       6,
       {0, 1, 2, 3, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    ArrayHandle array = IntegerList({1, 2, 3, 4, 5});
    if (c.before) array = c.before(array);
    array = RedeclareArray(array, c.code, c.highest);
    EXPECT_EQ(Integers(array), c.result) << c.name;
    ExpectSoundBlock(array);
    ReleaseArray(array);
  }
  EXPECT_EQ(slot, 0);
}

TEST_F(ArraysTest, RedeclaringMovesTextsAndFreesTheRest) {
  ArrayHandle array = TextList({"a", "b", "c", "d"});
  array = RedeclareArray(array, 82, 1);
  EXPECT_EQ(Texts(array), (std::vector<std::string>{"a", "b"}));
  array = RedeclareArray(array, 82, 2);
  EXPECT_EQ(Texts(array), (std::vector<std::string>{"a", "b", "(null)"}));
  ReleaseArray(array);
}

TEST_F(ArraysTest, RedeclaringToAShapeThatCannotBeMadeKeepsTheArray) {
  ArrayHandle array = IntegerList({1, 2, 3});
  EXPECT_EQ(RedeclareArray(array, 40, 65535, 65536), array);
  EXPECT_EQ(Integers(array), (std::vector<std::int32_t>{1, 2, 3}));
  ReleaseArray(array);
  ArrayHandle fresh = RedeclareArray(nullptr, 45, 4);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(CountOf(fresh), 5u);
  ReleaseArray(fresh);
}

TEST_F(ArraysTest, LargeElementsAreRedeclaredWithoutTheirContents) {
  constexpr std::uint32_t code = 1'024'004 * 10 + 8;
  ArrayHandle array = DeclareArray(code, 1);
  SetValueAt<std::int32_t>(array, 0, 77);
  array = RedeclareArray(array, code, 2);
  ASSERT_EQ(CountOf(array), 3u);
  EXPECT_EQ(ValueAt<std::int32_t>(array, 0), 0);
  ReleaseArray(array);
}

TEST_F(ArraysTest, GrowingKeepsTheOrderAndTheHeader) {
  ArrayHandle array = ListPrepend(IntegerList({1, 2}));
  SetValueAt<std::int32_t>(array, 0, 9);
  HeaderOf(array)->Reserved = 0xABCD;
  array = GrowArray(array, 2);
  EXPECT_EQ(Integers(array), (std::vector<std::int32_t>{9, 1, 2, 0, 0}));
  EXPECT_EQ(Slots(array), (std::vector<std::uint32_t>{2, 0, 1, 3, 4}));
  EXPECT_EQ(HeaderOf(array)->Reserved, 0xABCDu);
  EXPECT_EQ(HeaderOf(array)->DimensionProducts[0], 2u);
  EXPECT_EQ(HeaderOf(array)->CurrentIndex, 0);
  ExpectSoundBlock(array);
  EXPECT_EQ(ReleaseArray(array), nullptr);
}

TEST_F(ArraysTest, TheIndexWalksFromBeforeTheFirstToPastTheLast) {
  ArrayHandle array = IntegerList({1, 2, 3});
  struct Step {
    std::function<ArrayHandle(ArrayHandle)> seek;
    std::int32_t index;
    int valid;
  };
  const Step steps[] = {
      {SeekPrevious, -1, 0}, {SeekPrevious, -1, 0}, {SeekNext, 0, 1},     {SeekLast, 2, 1},
      {SeekNext, 3, 0},      {SeekNext, 3, 0},      {SeekPrevious, 2, 1}, {SeekFirst, 0, 1},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(step.seek(array), array);
    EXPECT_EQ(HeaderOf(array)->CurrentIndex, step.index);
    EXPECT_EQ(IndexIsValid(array), step.valid);
  }
  EXPECT_EQ(HighestIndex(array), 2);
  ListClear(array);
  EXPECT_EQ(HighestIndex(array), -1);
  EXPECT_EQ(IndexIsValid(array), 0);
  SeekLast(array);
  EXPECT_EQ(HeaderOf(array)->CurrentIndex, -1);
  ReleaseArray(array);

  EXPECT_EQ(SeekNext(nullptr), nullptr);
  EXPECT_EQ(IndexIsValid(nullptr), 0);
  EXPECT_EQ(HighestIndex(nullptr), 0);
}

}  // namespace
}  // namespace vanta::test
