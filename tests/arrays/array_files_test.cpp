// Array files: the bytes written, round trips for every kind that may be saved, files written by
// other programs, and hostile files that must leave the array sound.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/arrays/array_support.h"

namespace vanta::test {
namespace {

namespace fs = std::filesystem;

class ArrayFilesTest : public ArraysTest {
 protected:
  fs::path folder;

  void SetUp() override {
    ArraysTest::SetUp();
    folder = fs::temp_directory_path() /
             ("vanta-arrays-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::remove_all(folder);
    ArraysTest::TearDown();
  }

  std::string PathOf(const char* name) const { return (folder / name).string(); }

  std::string Write(const char* name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }

  std::string Read(const std::string& path) const {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
};

std::string Le(std::uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

TEST_F(ArrayFilesTest, TextArraysAreLinesEndingInCrLf) {
  ArrayHandle saved = TextList({"a", "", "c"});
  SaveArrayFile(PathOf("t.txt").c_str(), saved);
  EXPECT_EQ(Read(PathOf("t.txt")), "a\r\n\r\nc\r\n");

  ArrayHandle loaded = TextList({"x", "x", "x", "x"});
  LoadArrayFile(PathOf("t.txt").c_str(), loaded);
  EXPECT_EQ(Texts(loaded), (std::vector<std::string>{"a", "", "c", ""}));
  EXPECT_EQ(slot, 0);
  ReleaseArray(saved);
  ReleaseArray(loaded);
}

TEST_F(ArrayFilesTest, OtherKindsAreIndexedRecords) {
  ArrayHandle array = IntegerList({1, -2});
  SaveArrayFile(PathOf("i.arr").c_str(), array);
  EXPECT_EQ(Read(PathOf("i.arr")),
            Le(0) + Le(2) + Le(0) + Le(1) + Le(1) + Le(0xFFFFFFFE) + Le(0xFFFFFFFF));
  ReleaseArray(array);
}

// Each kind 0-8, with the element order apart from the storage order, and texts with bytes
// above 127.
TEST_F(ArrayFilesTest, EveryKindRoundTrips) {
  const std::uint32_t codes[] = {40, 41, 82, 13, 24, 45, 86, 87, 128};
  for (std::uint32_t code : codes) {
    ArrayHandle saved = ListPrepend(List(code, 4));
    const std::uint32_t size = code / 10;
    for (std::uint32_t i = 0; i < CountOf(saved); ++i) {
      if (code % 10 == TextKind) {
        const std::string text = "element " + std::to_string(i) + " \xE9\xFF";
        SetTextAt(saved, i, i == 2 ? "" : text.c_str());
      } else {
        for (std::uint32_t b = 0; b < size; ++b)
          static_cast<std::uint8_t*>(saved[i])[b] = static_cast<std::uint8_t>(31 * i + 7 * b + 1);
      }
    }
    const std::string path = PathOf(("kind" + std::to_string(code)).c_str());
    SaveArrayFile(path.c_str(), saved);
    ArrayHandle loaded = List(code, 5);
    LoadArrayFile(path.c_str(), loaded);
    for (std::uint32_t i = 0; i < CountOf(saved); ++i) {
      if (code % 10 == TextKind)
        EXPECT_STREQ(TextAt(loaded, i), TextAt(saved, i)) << code << " element " << i;
      else
        EXPECT_EQ(std::memcmp(loaded[i], saved[i], size), 0) << code << " element " << i;
    }
    EXPECT_EQ(slot, 0) << code;
    ReleaseArray(saved);
    ReleaseArray(loaded);
  }
}

// CR LF text files that other programs wrote, from the SDL package this project runs on: each
// line lands in its element, bytes above 127 included.
TEST_F(ArrayFilesTest, LoadsCrLfFilesWrittenElsewhere) {
  for (const char* path : {"/usr/share/doc/libsdl2-2.0-0/README-SDL.txt",
                           "/usr/share/doc/libsdl2-2.0-0/CREDITS.txt"}) {
    const std::string bytes = Read(path);
    ASSERT_FALSE(bytes.empty()) << path;
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
      const std::size_t end = bytes.find("\r\n", start);
      lines.push_back(bytes.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
    ArrayHandle array = List(82, static_cast<std::uint32_t>(lines.size()) + 2);
    SetTextAt(array, CountOf(array) - 1, "kept");
    LoadArrayFile(path, array);
    lines.push_back("kept");  // beyond the last line nothing changes
    lines.insert(lines.end() - 1, "(null)");
    EXPECT_EQ(Texts(array), lines) << path;
    ReleaseArray(array);
  }
  EXPECT_EQ(slot, 0);
}

TEST_F(ArrayFilesTest, TextFilesSplitAtCrLfAndZeroBytes) {
  struct Case {
    std::string file;
    std::vector<std::string> texts;  // of a four-element array that held "old"
  };
  const Case cases[] = {
      {"", {"", "old", "old", "old"}},
      {"one", {"one", "old", "old", "old"}},
      {"lf\nonly\n", {"lf\nonly\n", "old", "old", "old"}},
      {"a\rb\r\n", {"a\rb", "", "old", "old"}},
      {std::string("ab\0cd", 5), {"ab", "d", "old", "old"}},  // a zero byte takes two bytes
      {std::string("ab\0", 3), {"ab", "old", "old", "old"}},  // ... and never the padding
      {std::string("x\r\ny\0", 5), {"x", "y", "old", "old"}},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6", {"1", "2", "3", "4"}},
  };
  for (const Case& c : cases) {
    ArrayHandle array = TextList({"old", "old", "old", "old"});
    LoadArrayFile(Write("lines", c.file).c_str(), array);
    EXPECT_EQ(Texts(array), c.texts);
    ReleaseArray(array);
  }
  EXPECT_EQ(slot, 0);
}

TEST_F(ArrayFilesTest, HostileRecordFilesLeaveASoundArray) {
  const std::string head = Le(0) + Le(3);  // integers, three elements
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::int32_t> result;  // of an array that held 7, 8, 9
  };
  const Case cases[] = {
      {"empty", "", {7, 8, 9}},
      {"short header", std::string("\0\0\0", 3), {7, 8, 9}},
      {"kind only", Le(0), {7, 8, 9}},
      {"other kind", Le(1) + Le(3) + Le(0) + Le(5) + Le(0xFFFFFFFF), {7, 8, 9}},
      {"other count", Le(0) + Le(0xFFFFFFFF) + Le(0) + Le(5), {7, 8, 9}},
      {"no records", head, {0, 0, 0}},
      {"records then end", head + Le(2) + Le(5) + Le(0xFFFFFFFF) + Le(0) + Le(6), {0, 0, 5}},
      {"truncated record", head + Le(1) + Le(5) + Le(0) + std::string("\1\0", 2), {0, 5, 0}},
      {"truncated index", head + Le(1) + Le(5) + std::string("\0\0", 2), {0, 5, 0}},
      {"index out of range",
       head + Le(3) + Le(5) + Le(0x7FFFFFFF) + Le(6) + Le(0) + Le(4),
       {4, 0, 0}},
      {"index repeated", head + Le(0) + Le(5) + Le(0) + Le(6), {6, 0, 0}},
  };
  for (const Case& c : cases) {
    ArrayHandle array = IntegerList({7, 8, 9});
    LoadArrayFile(Write("records", c.file).c_str(), array);
    EXPECT_EQ(Integers(array), c.result) << c.name;
    ReleaseArray(array);
  }
  EXPECT_EQ(slot, 0);
}

TEST_F(ArrayFilesTest, FailuresRaiseTheirNumbersAndChangeNothing) {
  ArrayHandle array = IntegerList({7, 8});
  LoadArrayFile(PathOf("missing.arr").c_str(), array);
  EXPECT_EQ(slot, 105);
  slot = 0;
  LoadArrayFile(nullptr, array);
  EXPECT_EQ(slot, 105);
  slot = 0;
  LoadArrayFile(folder.string().c_str(), array);  // a folder is no file
  EXPECT_EQ(slot, 105);
  slot = 0;
  SaveArrayFile(PathOf("no/such/folder/a.arr").c_str(), array);
  EXPECT_EQ(slot, 104);
  EXPECT_EQ(Integers(array), (std::vector<std::int32_t>{7, 8}));

  ArrayHandle records = DeclareArray(49, 1);  // kind 9 may not go to a file
  slot = 0;
  SaveArrayFile(PathOf("nine.arr").c_str(), records);
  EXPECT_EQ(slot, 54);
  EXPECT_FALSE(fs::exists(PathOf("nine.arr")));
  slot = 0;
  LoadArrayFile(Write("nine.arr", Le(9) + Le(2)).c_str(), records);
  EXPECT_EQ(slot, 54);

  slot = 0;
  SaveArrayFile(PathOf("x").c_str(), nullptr);
  LoadArrayFile(PathOf("x").c_str(), nullptr);
  EXPECT_EQ(slot, 0);
  ReleaseArray(array);
  ReleaseArray(records);
}

TEST_F(ArrayFilesTest, NamesUseEitherSlashAndLooseCase) {
  fs::create_directories(folder / "Saves");
  ArrayHandle saved = IntegerList({3, 4});
  SaveArrayFile((folder.string() + "\\Saves\\Scores.ARR").c_str(), saved);
  EXPECT_TRUE(fs::exists(folder / "Saves" / "Scores.ARR"));
  ArrayHandle loaded = IntegerList({0, 0});
  LoadArrayFile((folder.string() + "/saves/scores.arr").c_str(), loaded);
  EXPECT_EQ(Integers(loaded), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(slot, 0);
  ReleaseArray(saved);
  ReleaseArray(loaded);
}

}  // namespace
}  // namespace vanta::test
