// Listing lines as servers of both common dialects write them.
#include <gtest/gtest.h>

#include "engine/ftp/listing_line.h"

namespace vanta::ftp {
namespace {

struct Case {
  const char* line;
  const char* name;  // nullptr: the line names no entry
  bool folder;
  std::uint64_t size;
};

TEST(ListingLine, UnixAndDosLines) {
  const Case cases[] = {
      {"-rw-r--r--   1 owner    group        1234 Jan 05 12:34 notes.txt", "notes.txt", false, 1234},
      {"drwxr-xr-x   2 owner    group        4096 Mar 01  2023 levels", "levels", true, 4096},
      {"-rw-r--r--   1 1000     1000   5368709127 Mar 01  2023 my big file.bin", "my big file.bin", false,
       5368709127ull},
      {"lrwxrwxrwx   1 owner    group           9 Jan 05 12:34 latest -> notes.txt", "latest", false, 9},
      {"01-05-24  12:34PM       <DIR>          Saved Games", "Saved Games", true, 0},
      {"01-05-24  09:02AM             5368709127 archive.zip\r", "archive.zip", false, 5368709127ull},
      {"total 12", nullptr, false, 0},
      {"drwxr-xr-x   2 owner    group        4096 Mar 01  2023 ..", nullptr, false, 0},
      {"", nullptr, false, 0},
  };
  for (const Case& c : cases) {
    auto entry = ParseListingLine(c.line);
    if (!c.name) {
      EXPECT_FALSE(entry) << c.line;
      continue;
    }
    ASSERT_TRUE(entry) << c.line;
    EXPECT_EQ(entry->name, c.name);
    EXPECT_EQ(entry->folder, c.folder) << c.line;
    EXPECT_EQ(entry->size, c.size) << c.line;
  }
}

}  // namespace
}  // namespace vanta::ftp
