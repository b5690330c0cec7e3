// Real shared libraries called by slot: zlib and the C library, and a library of our own that
// shows argument order for every count.
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/system/system_fixture.h"

namespace vanta::test {
namespace {

class LibrariesTest : public SystemTest {
 protected:
  // Loads zlib, the C library and the test's own argument library into slots 1 to 3 before every
  // test, and requires the three existence flags to sum to 3, so the tests below can call by slot
  // without checking the slots again.
  void SetUp() override {
    SystemTest::SetUp();
    LoadLibraryToSlot("libz.so.1", 1);
    LoadLibraryToSlot("libc.so.6", 2);
    LoadLibraryToSlot(VANTA_TEST_ARGUMENTS, 3);
    ASSERT_EQ(LibrarySlotExist(1) + LibrarySlotExist(2) + LibrarySlotExist(3), 3);
  }
};

TEST_F(LibrariesTest, RealLibraryFunctionsAnswerByName) {
  const char digits[] = "123456789";
  const char word[] = "Wikipedia";
  // 0xCBF43926 is the standard CRC-32 check value for the digits 1 to 9 when crc32 starts from 0,
  // and adler32 starts from 1, its initial value.
  EXPECT_EQ(CallLibraryFunction(1, "crc32", 0, digits, 9), 0xCBF43926);
  EXPECT_EQ(CallLibraryFunction(1, "adler32", 1, word, 9), 0x11E60398);
  // zlibVersion's char pointer comes back through the integer result, so it is cast back, and only
  // the leading "1." is checked.
  const auto version = reinterpret_cast<const char*>(CallLibraryFunction(1, "zlibVersion"));
  EXPECT_EQ(std::string(version).substr(0, 2), "1.");
  EXPECT_EQ(CallLibraryFunction(2, "abs", -5), 5);
  EXPECT_EQ(CallLibraryFunction(2, "toupper", 'a'), 'A');
  EXPECT_EQ(CallLibraryFunction(2, "getpid"), getpid());
  EXPECT_EQ(CallLibraryFunction(2, "strlen", digits), 9);
  EXPECT_EQ(slot, 0);
}

TEST_F(LibrariesTest, ArgumentsArriveInOrderWholeAndWide) {
  EXPECT_EQ(CallLibraryFunction(3, "Subtract", 10, 3), 7);
  // WeighTen multiplies the n-th argument by n, so all ones give 1+2+...+10 = 55, a lone last one
  // gives 10 and a lone first one gives 1; a dropped or shifted argument would change these sums.
  EXPECT_EQ(CallLibraryFunction(3, "WeighTen", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 55);
  EXPECT_EQ(CallLibraryFunction(3, "WeighTen", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1), 10);
  EXPECT_EQ(CallLibraryFunction(3, "WeighTen", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0), 1);
  const std::int64_t big = 0x1234567890LL;
  // The value is passed by address and needs more than 32 bits, so the answer 0x1234567891 shows
  // the whole 64-bit value was read.
  EXPECT_EQ(CallLibraryFunction(3, "NextOf", &big), 0x1234567891LL);
  const std::intptr_t array[10] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  // With the array 10 down to 1, WeighTen gives 10*1 + 9*2 + ... + 1*10 = 220, and Subtract takes
  // only the first two entries, 10 - 9 = 1.
  EXPECT_EQ(CallLibraryFunctionWithArray(3, "WeighTen", array, 10), 220);
  EXPECT_EQ(CallLibraryFunctionWithArray(3, "Subtract", array, 2), 1);
}

TEST_F(LibrariesTest, WrongCountsCallNothing) {
  const std::intptr_t array[12] = {};
  // The counter is read through the library itself before and after, so an unchanged count proves
  // none of the bad calls reached WeighTen.
  const std::intptr_t before = CallLibraryFunction(3, "CallCount");
  EXPECT_EQ(CallLibraryFunctionWithArray(3, "WeighTen", array, 11), 0);
  EXPECT_EQ(CallLibraryFunctionWithArray(3, "WeighTen", array, -1), 0);
  EXPECT_EQ(CallLibraryFunctionWithArray(3, "WeighTen", nullptr, 2), 0);
  EXPECT_EQ(CallLibraryFunction(3, "CallCount"), before);
}

TEST_F(LibrariesTest, SlotsAndNamesAreChecked) {
  struct Case {
    const char* what;
    std::intptr_t (*call)();
    int error;
  };
  // The slot is cleared before each case so the code seen belongs to that call alone, and every
  // failed call also returns 0.
  const Case cases[] = {
      {"slot 0", [] { return CallLibraryFunction(0, "abs", 1); }, 9705},
      {"slot 256", [] { return CallLibraryFunction(256, "abs", 1); }, 9705},
      {"empty slot", [] { return CallLibraryFunction(9, "abs", 1); }, 9702},
      {"unknown name", [] { return CallLibraryFunction(2, "no_such_function", 1); }, 9704},
  };
  for (const Case& c : cases) {
    slot = 0;
    EXPECT_EQ(c.call(), 0) << c.what;
    EXPECT_EQ(slot, c.error) << c.what;
  }
  slot = 0;
  EXPECT_EQ(LibraryFunctionExist(1, "crc32"), 1);
  EXPECT_EQ(LibraryFunctionExist(1, "no_such_function"), 0);
  // An empty slot answers 0 without raising anything, while an out-of-range slot answers 0 and
  // raises 9705.
  EXPECT_EQ(LibraryFunctionExist(9, "crc32"), 0);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(LibraryFunctionExist(256, "crc32"), 0);
  EXPECT_EQ(slot, 9705);

  slot = 0;
  // Loading into slot 1 while it still holds zlib raises 9703, and crc32 is still found there
  // afterwards.
  LoadLibraryToSlot("libm.so.6", 1);  // used: keeps zlib
  EXPECT_EQ(slot, 9703);
  EXPECT_EQ(LibraryFunctionExist(1, "crc32"), 1);
  for (int bad : {0, 256}) {
    slot = 0;
    LoadLibraryToSlot("libm.so.6", bad);
    EXPECT_EQ(slot, 9705);
  }
  slot = 0;
  // An unopenable file leaves slot 10 empty and raises nothing, so only LibrarySlotExist shows
  // that the load failed.
  LoadLibraryToSlot("/no/such/library.so", 10);  // not loaded, no error
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(LibrarySlotExist(10), 0);
  FreeLibrarySlot(1);
  EXPECT_EQ(LibrarySlotExist(1), 0);
  // The second free finds slot 1 already empty and raises 9702.
  FreeLibrarySlot(1);
  EXPECT_EQ(slot, 9702);
}

}  // namespace
}  // namespace vanta::test
