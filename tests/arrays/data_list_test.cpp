// The data list: reads by tag, the cursor moving one item per read, rewinding, and reads that
// stay inside the list.
#include <cstdlib>

#include "engine/core/memory_service.h"
#include "tests/arrays/array_support.h"

namespace vanta::test {
namespace {

// Items as generated code lays them out: tag, a byte not read, then eight payload bytes.
struct Items {
  std::vector<std::uint8_t> bytes;

  template <typename Payload>
  Items& Add(std::uint8_t tag, Payload payload) {
    std::uint8_t item[DataItemSize] = {tag, 0xEE};
    std::memcpy(item + 2, &payload, sizeof payload);
    bytes.insert(bytes.end(), item, item + DataItemSize);
    return *this;
  }
  Items& Number(double value) { return Add(DataNumberTag, value); }
  Items& Text(const char* text) { return Add(DataTextTag, text); }
};

TEST(DataList, ReadsFollowTheTagsAndAlwaysMoveOn) {
  const char* hello = "hello";
  std::vector<std::uint8_t> list = Items().Number(1.5).Text(hello).Number(2.25).Add(7, 9.0).bytes;
  DataAttach(list.data(), list.data() + list.size());

  EXPECT_EQ(DataReadNumber(), 1.5);
  EXPECT_EQ(DataReadNumber(), 0.0);  // the text item gives 0 and is passed
  char* text = DataReadText(nullptr);
  EXPECT_STREQ(text, "");            // the number item gives an empty text
  EXPECT_EQ(DataReadNumber(), 0.0);  // unknown tag
  EXPECT_EQ(DataReadNumber(), 0.0);  // past the end
  text = DataReadText(text);
  EXPECT_STREQ(text, "");

  DataRewind();
  EXPECT_EQ(DataReadNumberAsFloat(), 1.5f);
  text = DataReadText(text);
  EXPECT_STREQ(text, "hello");
  EXPECT_NE(text, hello);  // a copy the program owns
  EXPECT_EQ(DataReadNumber(), 2.25);

  DataRewindTo(list.data() + DataItemSize);
  text = DataReadText(text);
  EXPECT_STREQ(text, "hello");
  DataRewindTo(nullptr);
  EXPECT_EQ(DataReadNumber(), 1.5);
  core::Free(text);
}

// The last item straddles the end of the list: it lies in a block of its own that ends where
// the list does, so the sanitizer build sees any read past the end.
TEST(DataList, AnItemThatRunsPastTheEndIsNotRead) {
  constexpr std::size_t size = DataItemSize + 6;
  auto* block = static_cast<std::uint8_t*>(std::malloc(size));
  std::vector<std::uint8_t> items = Items().Number(3.0).Number(4.0).bytes;
  std::memcpy(block, items.data(), size);
  DataAttach(block, block + size);
  EXPECT_EQ(DataReadNumber(), 3.0);
  EXPECT_EQ(DataReadNumber(), 0.0);
  std::free(block);

  DataAttach(nullptr, nullptr);
  EXPECT_EQ(DataReadNumber(), 0.0);
  char* text = DataReadText(nullptr);
  EXPECT_STREQ(text, "");
  core::Free(text);
}

TEST(DataList, ANullStoredTextReadsAsEmpty) {
  std::vector<std::uint8_t> list = Items().Text(nullptr).bytes;
  DataAttach(list.data(), list.data() + list.size());
  char* text = DataReadText(nullptr);
  EXPECT_STREQ(text, "");
  core::Free(text);
}

}  // namespace
}  // namespace vanta::test
