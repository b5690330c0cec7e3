// Blocks made, deleted and queried; values read and written at the edges of a block; copies.
#include <climits>

#include "tests/memory/memory_fixture.h"

namespace vanta::test {
namespace {

using BlocksTest = MemoryTest;

TEST_F(BlocksTest, MakingChecksNumberSizeAndExistence) {
  struct Case {
    int block;
    std::int32_t size;
    int error;
  };
  // Sizes 0 and -5 raise 5106. Numbers 0, -1 and 258 raise 5101, while 1 and 257 pass the number
  // check. Making 257 a second time raises 5102.
  for (const Case& c : {Case{1, 0, 5106}, Case{1, -5, 5106}, Case{258, 10, 5101},
                        Case{0, 10, 5101}, Case{-1, 10, 5101}, Case{257, 10, 0}, Case{257, 4, 5102}}) {
    // The handler only writes an error into slot, so slot is reset before each call; a stale code
    // would otherwise pass or fail the next case.
    slot = 0;
    MakeMemoryBlock(c.block, c.size);
    EXPECT_EQ(slot, c.error) << c.block << " " << c.size;
  }
  // Block 1 was never made, because both of its sizes were refused.
  EXPECT_EQ(MemoryBlockExist(1), 0);
  EXPECT_EQ(MemoryBlockSize(257), 10);
  EXPECT_EQ(Bytes(257), std::string(10, '\0'));
  slot = 0;
  DeleteMemoryBlock(257);
  EXPECT_EQ(MemoryBlockExist(257), 0);
  // Deleting a block that no longer exists raises 5103.
  DeleteMemoryBlock(257);
  EXPECT_EQ(slot, 5103);
  slot = 0;
  // Asking for the pointer of a missing block returns 0 and raises 5103. A number out of range, as
  // in MemoryBlockExist(300), raises 5101 instead.
  EXPECT_EQ(MemoryBlockPointer(2), 0u);
  EXPECT_EQ(slot, 5103);
  EXPECT_EQ(MemoryBlockExist(300), 0);
  EXPECT_EQ(slot, 5101);
}

TEST_F(BlocksTest, ValuesMustLieWhollyInsideTheBlock) {
  MakeMemoryBlock(1, 10);
  struct Case {
    const char* what;
    void (*write)(std::int32_t);
    std::int32_t position;
    int error;
  };
  // In a 10-byte block, a value fits only when position + width ≤ 10: a byte up to 9, a word up to
  // 8, a dword or float up to 6. One further is refused. At INT_MAX, position + 4 goes past the
  // int32 range and must still be refused.
  const Case cases[] = {
      {"byte", [](std::int32_t p) { WriteMemoryBlockByte(1, p, 1); }, 9, 0},
      {"byte", [](std::int32_t p) { WriteMemoryBlockByte(1, p, 1); }, 10, 5105},
      {"byte", [](std::int32_t p) { WriteMemoryBlockByte(1, p, 1); }, -1, 5105},
      {"word", [](std::int32_t p) { WriteMemoryBlockWord(1, p, 1); }, 8, 0},
      {"word", [](std::int32_t p) { WriteMemoryBlockWord(1, p, 1); }, 9, 5105},
      {"dword", [](std::int32_t p) { WriteMemoryBlockDword(1, p, 1); }, 6, 0},
      {"dword", [](std::int32_t p) { WriteMemoryBlockDword(1, p, 1); }, 7, 5105},
      {"dword", [](std::int32_t p) { WriteMemoryBlockDword(1, p, 1); }, INT_MAX, 5105},
      {"float", [](std::int32_t p) { WriteMemoryBlockFloat(1, p, 1); }, 6, 0},
      {"float", [](std::int32_t p) { WriteMemoryBlockFloat(1, p, 1); }, 7, 5105},
      {"read word", [](std::int32_t p) { ReadMemoryBlockWord(1, p); }, 9, 5105},
      {"read float", [](std::int32_t p) { ReadMemoryBlockFloat(1, p); }, 7, 5105},
  };
  for (const Case& c : cases) {
    slot = 0;
    // The read cases discard their result; only the error left in slot is checked.
    c.write(c.position);
    EXPECT_EQ(slot, c.error) << c.what << " at " << c.position;
  }
}

TEST_F(BlocksTest, ByteAndWordValuesAreCheckedUnlessGivenNarrow) {
  MakeMemoryBlock(1, 4);
  WriteMemoryBlockByte(1, 0, 200);
  for (int value : {256, -1}) {
    slot = 0;
    WriteMemoryBlockByte(1, 0, value);
    EXPECT_EQ(slot, 5107);
  }
  EXPECT_EQ(ReadMemoryBlockByte(1, 0), 200);
  slot = 0;
  WriteMemoryBlockWord(1, 2, 65536);
  EXPECT_EQ(slot, 5108);
  slot = 0;
  // Arguments already narrowed to uint8_t or uint16_t are written without a range check. 0x1FF
  // becomes 0xFF before the call, so the block reads C8 FF CD AB (200 = 0xC8, then the word stored
  // low byte first).
  WriteMemoryBlockByte(1, 1, static_cast<std::uint8_t>(0x1FF));
  WriteMemoryBlockWord(1, 2, static_cast<std::uint16_t>(0xABCD));
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(Bytes(1), std::string("\xC8\xFF\xCD\xAB", 4));
}

TEST_F(BlocksTest, ValuesAreLittleEndianAtAnyPosition) {
  MakeMemoryBlock(1, 9);
  // Neither value is aligned. 0x11223344 lands in bytes 1..4 as 44 33 22 11, and -2.5f
  // (0xC0200000) lands in bytes 5..8 as 00 00 20 C0.
  WriteMemoryBlockDword(1, 1, 0x11223344u);
  WriteMemoryBlockFloat(1, 5, -2.5f);
  EXPECT_EQ(Bytes(1), std::string("\0\x44\x33\x22\x11\x00\x00\x20\xC0", 9));
  EXPECT_EQ(ReadMemoryBlockDword(1, 1), 0x11223344u);
  // A word at 2 reads bytes 33 22, low byte first, giving 0x2233.
  EXPECT_EQ(ReadMemoryBlockWord(1, 2), 0x2233);
  EXPECT_EQ(ReadMemoryBlockFloat(1, 5), -2.5f);
  // A float at 6 would need bytes 6..9 of a 9-byte block, so the read raises an error and yields
  // 0.0f.
  EXPECT_EQ(ReadMemoryBlockFloat(1, 6), 0.0f);  // after the error
}

TEST_F(BlocksTest, CopiesCheckEveryRangeAndMoveOverlapsIntact) {
  Fill(1, "abcdefgh");
  Fill(2, "12345");
  Fill(256, "x");
  // The source 0..3 and the destination 2..5 overlap. The result "ababcdgh" shows the copy behaves
  // as a move; a forward byte-by-byte copy would give "ababab".
  CopyMemoryBlock(1, 1, 0, 2, 4);
  EXPECT_EQ(Bytes(1), "ababcdgh");
  CopyMemoryBlock(1, 2, 6, 0, 2);
  EXPECT_EQ(Bytes(2), "gh345");
  EXPECT_EQ(slot, 0);
  struct Case {
    int source, destination;
    std::int32_t sp, dp, count;
    int error;
  };
  // A destination too short (6 bytes into 5), a source range past the end (5+4 > 8), a start at
  // the end even with count 0, a count of INT_MAX and a negative start each raise 5105. A missing
  // block 3 raises 5103.
  for (const Case& c : {Case{256, 1, 0, 0, 1, 5101}, Case{1, 256, 0, 0, 1, 5101},
                        Case{3, 1, 0, 0, 1, 5103}, Case{1, 2, 0, 0, 6, 5105},
                        Case{1, 2, 5, 0, 4, 5105}, Case{1, 2, 8, 0, 0, 5105},
                        Case{1, 2, 1, 1, INT_MAX, 5105}, Case{1, 2, -1, 0, 1, 5105},
                        Case{1, 2, 4, 1, -3, 0}}) {
    slot = 0;
    CopyMemoryBlock(c.source, c.destination, c.sp, c.dp, c.count);
    EXPECT_EQ(slot, c.error) << c.source << "->" << c.destination << " count " << c.count;
  }
  // Every case in the loop, including the negative count that raises nothing, leaves both blocks
  // unchanged.
  EXPECT_EQ(Bytes(1), "ababcdgh");
  EXPECT_EQ(Bytes(2), "gh345");
}

}  // namespace
}  // namespace vanta::test
