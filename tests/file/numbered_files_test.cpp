// Numbered files: opening rules, values and lines read and written, the at-end flag, and memory
// blocks moved through files.
#include <cstring>

#include "tests/file/file_fixture.h"

namespace vanta::test {
namespace {

using NumberedFileTest = FileTest;

TEST_F(NumberedFileTest, OpeningChecksNumberStateAndName) {
  WriteBytes("data.bin", "x");
  struct Case {
    int number;
    const char* name;
    int error;
  };
  // 64 opens and 0, -1 and 65 are refused with 8213; a missing file gives 105 instead.
  for (const Case& c : {Case{65, "data.bin", 8213}, Case{0, "data.bin", 8213},
                        Case{-1, "data.bin", 8213}, Case{5, "missing.bin", 105}}) {
    // The slot keeps the last error, so it is reset before each case.
    slot = 0;
    OpenFileForReading(c.number, c.name);
    EXPECT_EQ(slot, c.error) << c.number << " " << c.name;
  }
  slot = 0;
  OpenFileForReading(64, "data.bin");
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(FileNumberOpen(64), 1);
  EXPECT_EQ(FileNumberOpen(63), 0);
  // Opening a number that is already open raises 8203 and leaves the first file open.
  OpenFileForReading(64, "data.bin");
  EXPECT_EQ(slot, 8203);
  slot = 0;
  // Writing is held to the same number rule: 66 also gives 8213.
  OpenFileForWriting(66, "new.bin");
  EXPECT_EQ(slot, 8213);
}

TEST_F(NumberedFileTest, WritingNeverTouchesAnExistingFile) {
  WriteBytes("keep.bin", "precious");
  // With write-only permission the file exists but cannot be read; opening it for writing is still
  // refused, so its contents are not cut to nothing.
  fs::permissions("keep.bin", fs::perms::owner_write);  // existing but unreadable
  OpenFileForWriting(1, "keep.bin");
  EXPECT_EQ(FileNumberOpen(1), 0);
  fs::permissions("keep.bin", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes("keep.bin"), "precious");
}

TEST_F(NumberedFileTest, ValuesAndLinesAreWrittenLittleEndianWithCrLf) {
  OpenFileForWriting(1, "out.bin");
  // Values are cut to their width and written little-endian: 0x1FF writes FF, 0x12345 writes 45
  // 23, the dword D4 C3 B2 A1 and 1.0f 00 00 80 3F; each line ends in CR LF and a null line writes
  // only CR LF, 1 + 2 + 4 + 4 + 3 + 2 = 16 bytes.
  WriteFileByte(1, 0x1FF);
  WriteFileWord(1, 0x12345);
  WriteFileDword(1, 0xA1B2C3D4u);
  WriteFileFloat(1, 1.0f);
  WriteFileLine(1, "x");
  WriteFileLine(1, nullptr);
  CloseFileNumber(1);
  EXPECT_EQ(ReadBytes("out.bin"),
            std::string("\xFF\x45\x23\xD4\xC3\xB2\xA1\x00\x00\x80\x3F"
                        "x\r\n\r\n",
                        16));

  OpenFileForReading(2, "out.bin");
  std::uint8_t byte = 0;
  std::uint16_t word = 0;
  std::uint32_t dword = 0;
  float real = 0;
  // Each read both returns the value and stores it in the reference argument.
  EXPECT_EQ(ReadFileByte(2, byte), 0xFF);
  EXPECT_EQ(byte, 0xFF);
  EXPECT_EQ(ReadFileWord(2, word), 0x2345);
  EXPECT_EQ(word, 0x2345);
  EXPECT_EQ(ReadFileDword(2, dword), 0xA1B2C3D4u);
  EXPECT_EQ(ReadFileFloat(2, real), 1.0f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(Take(ReadFileLine(nullptr, 2)), "x");
  EXPECT_EQ(Take(ReadFileLine(nullptr, 2)), "");
  // After the last line the position is at the end but the flag is still 0; only a read that finds
  // too few bytes sets it.
  EXPECT_EQ(FileNumberAtEnd(2), 0);
  EXPECT_EQ(ReadFileDword(2), 0u);
  EXPECT_EQ(FileNumberAtEnd(2), 1);
}

TEST_F(NumberedFileTest, ReadsPastTheEndAnswerZeroAndSetTheFlag) {
  WriteBytes("short.bin", std::string("\x07\x01\x02", 3));
  OpenFileForReading(3, "short.bin");
  EXPECT_EQ(ReadFileByte(3), 7);
  EXPECT_EQ(FileNumberAtEnd(3), 0);
  // A dword needs four bytes; with two left the read gives 0 and sets the flag.
  EXPECT_EQ(ReadFileDword(3), 0u);  // two bytes left: not a value
  EXPECT_EQ(FileNumberAtEnd(3), 1);
  CloseFileNumber(3);
  // Closing the number clears its flag, and reads on a closed number give 0.
  EXPECT_EQ(FileNumberAtEnd(3), 0);
  EXPECT_EQ(ReadFileByte(3), 0);  // closed number
}

TEST_F(NumberedFileTest, LinesEndAtCrLfLfOrCrAndKeepEveryOtherByte) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string longLine(5000, 'q');
  // The lone CR and the LF each end a line as CR LF does; tabs and high bytes stay in the line,
  // and the long line shows a line of 5000 bytes comes back whole. The split literal keeps \x01
  // from absorbing the following b as a hex digit.
  const std::vector<Case> cases = {
      {"ab\r\ncd", {"ab", "cd"}},
      {"a\rb", {"a", "b"}},
      {"a\tb\nc", {"a\tb", "c"}},
      {"\xE9t\xE9\r\n", {"\xE9t\xE9", ""}},
      {"a\x01" "b", {"a", "b"}},
      {longLine + "\r\nz", {longLine, "z"}},
  };
  for (const Case& c : cases) {
    WriteBytes("lines.txt", c.bytes);
    OpenFileForReading(4, "lines.txt");
    for (const std::string& line : c.lines) EXPECT_EQ(Take(ReadFileLine(nullptr, 4)), line);
    // Reading every expected line must leave the flag set in each case.
    EXPECT_EQ(FileNumberAtEnd(4), 1) << c.bytes.substr(0, 20);
    CloseFileNumber(4);
  }
}

TEST_F(NumberedFileTest, ReadsARealCrLfTextLineByLine) {
  const fs::path text = "/usr/share/doc/libsdl2-2.0-0/README-SDL.txt";
  if (!fs::exists(text)) GTEST_SKIP() << text << " is not installed";
  std::string expected = ReadBytes(text);
  OpenFileForReading(5, text.c_str());
  std::string rebuilt;
  while (!FileNumberAtEnd(5)) {
    const std::string line = Take(ReadFileLine(nullptr, 5));
    // CR LF is put back after each line except the last, because the read that sets the flag
    // returns what follows the final CR LF; the rebuilt text equals the file only if no byte was
    // lost.
    if (!FileNumberAtEnd(5)) rebuilt += line + "\r\n";
    else rebuilt += line;
  }
  EXPECT_EQ(rebuilt, expected);
}

TEST_F(NumberedFileTest, SkipPassesOverBytesAndStopsAtTheEnd) {
  WriteBytes("skip.bin", "0123456789");
  OpenFileForReading(6, "skip.bin");
  // A negative count moves nothing, so the next skip of 4 still lands on '4'.
  SkipFileBytes(6, -5);
  SkipFileBytes(6, 4);
  EXPECT_EQ(ReadFileByte(6), '4');
  EXPECT_EQ(FileNumberAtEnd(6), 0);
  // A skip far beyond the end stops at the end and sets the flag.
  SkipFileBytes(6, 2'000'000'000);
  EXPECT_EQ(FileNumberAtEnd(6), 1);
}

TEST_F(NumberedFileTest, MemoryBlocksTravelThroughFiles) {
  MakeMemoryBlock(1, 6);
  std::memcpy(reinterpret_cast<void*>(MemoryBlockPointer(1)), "vanta!", 6);
  OpenFileForWriting(1, "blocks.bin");
  // The sized form writes a four-byte length before the bytes and the plain form writes the bytes
  // alone, giving 4 + 6 + 6 = 16 bytes.
  WriteSizedMemoryBlock(1, 1);
  WriteMemoryBlockBytes(1, 1);
  CloseFileNumber(1);
  EXPECT_EQ(ReadBytes("blocks.bin"), U32(6) + "vanta!vanta!");

  OpenFileForReading(1, "blocks.bin");
  ReadSizedMemoryBlock(1, 2);
  ASSERT_EQ(MemoryBlockSize(2), 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(MemoryBlockPointer(2)), 6), "vanta!");
  // Block 3 takes the whole file's size, 16, but is filled from the current position, 10, so its
  // first six bytes are the second copy and the rest read as zero.
  ReadWholeFileToMemoryBlock(3, 1);  // file-sized, filled with what follows
  ASSERT_EQ(MemoryBlockSize(3), 16);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(MemoryBlockPointer(3)), 7),
            std::string("vanta!\0", 7));
  EXPECT_EQ(slot, 0);
}

TEST_F(NumberedFileTest, MemoryBlockTransfersRefuseWhatTheFileCannotHold) {
  // The first file claims a block of a million bytes but holds only four.
  WriteBytes("claims.bin", U32(1'000'000) + "tiny");
  WriteBytes("empty.bin", "");
  WriteBytes("two.bin", "ab");
  struct Case {
    const char* file;
    void (*transfer)(int);
    int error;
  };
  // Each transfer must fail without making block 7: a claimed size larger than the file, too few
  // bytes for a size, an empty file, 256 as the file number, and writing a block that does not
  // exist.
  const Case cases[] = {
      {"claims.bin", [](int n) { ReadSizedMemoryBlock(n, 7); }, 8211},
      {"two.bin", [](int n) { ReadSizedMemoryBlock(n, 7); }, 8211},
      {"empty.bin", [](int n) { ReadWholeFileToMemoryBlock(7, n); }, 8211},
      {"two.bin", [](int n) { ReadSizedMemoryBlock(n, 256); }, 5101},
      {"two.bin", [](int n) { WriteMemoryBlockBytes(n, 7); }, 5103},
  };
  for (const Case& c : cases) {
    slot = 0;
    OpenFileForReading(9, c.file);
    c.transfer(9);
    EXPECT_EQ(slot, c.error) << c.file;
    EXPECT_EQ(MemoryBlockExist(7), 0);
    CloseFileNumber(9);
  }
  slot = 0;
  // After CloseFileNumber, number 9 is no longer open and gives 8204, while 70 is outside the
  // accepted numbers and gives 8213.
  ReadSizedMemoryBlock(9, 7);
  EXPECT_EQ(slot, 8204);
  ReadSizedMemoryBlock(70, 7);
  EXPECT_EQ(slot, 8213);
}

}  // namespace
}  // namespace vanta::test
