// Conversions between blocks and media, through fake media services that keep their data in
// plain maps, and between blocks and arrays.
#include <cstring>
#include <map>

#include "tests/memory/memory_fixture.h"

namespace vanta::test {
namespace {

// What the fake pixel services keep per id: dimensions, depth and the raw pixel bytes.
struct Pixels {
  int width, height, depth;
  std::string bytes;
};
struct Sound {
  media::SoundFormat format;
  std::string bytes;
};
// A mesh as the fakes keep it: a format code, a byte stride per vertex, a vertex count and the
// vertex bytes.
struct Mesh {
  std::uint32_t formatCode, stride, count;
  std::string bytes;
};

// The fakes' stores, and how many buffers are out.
std::map<int, Pixels> bitmaps, images;
// The stores are globals because the service hooks are plain function pointers. Those can reach
// state only through globals or, as with GetPixels, a map address fixed as a template argument.
std::map<int, Sound> sounds;
std::map<int, Mesh> meshes;
// Incremented by Hand and decremented by TakeBack. TearDown expects 0, so each buffer handed to
// the module must come back through a call with a mode other than 1.
int buffersOut = 0;
// While set, GetPixels on the image store reports a size of 1 and hands out no buffer.
bool imageLocked = false;

// Copies the bytes into a new array and reports their count in size. The caller owns the array
// until it returns it through TakeBack.
unsigned char* Hand(const std::string& bytes, std::size_t& size) {
  ++buffersOut;
  size = bytes.size();
  auto* buffer = new unsigned char[bytes.size() + 1];
  std::memcpy(buffer, bytes.data(), bytes.size());
  return buffer;
}
// Nulls the caller's pointer after freeing it, so the pointer cannot be used again.
void TakeBack(unsigned char*& buffer) {
  --buffersOut;
  delete[] buffer;
  buffer = nullptr;
}

// One template serves both bitmaps and images, with the store chosen by address at compile time.
// Mode 1 fetches; any other mode returns a buffer handed out earlier. For a missing id, the
// outputs are left as the module passed them.
template <std::map<int, Pixels>* store>
void GetPixels(int id, int& w, int& h, int& d, unsigned char*& buffer, std::size_t& size, int mode) {
  if (mode != 1) return TakeBack(buffer);
  if (store == &images && imageLocked) size = 1;
  auto found = store->find(id);
  if (found == store->end() || (store == &images && imageLocked)) return;
  w = found->second.width, h = found->second.height, d = found->second.depth;
  buffer = Hand(found->second.bytes, size);
}
// Inserts or replaces the entry for id, copying size bytes from data.
template <std::map<int, Pixels>* store>
void SetPixels(int id, int w, int h, int d, const unsigned char* data, std::size_t size) {
  (*store)[id] = {w, h, d, std::string(reinterpret_cast<const char*>(data), size)};
}

// Follows the same fetch-or-return protocol as GetPixels, with the format in place of dimensions.
void GetSound(int id, media::SoundFormat& format, unsigned char*& buffer, std::size_t& size,
              int mode) {
  if (mode != 1) return TakeBack(buffer);
  auto found = sounds.find(id);
  if (found == sounds.end()) return;
  format = found->second.format;
  buffer = Hand(found->second.bytes, size);
}
void SetSound(int id, const media::SoundFormat& format, const unsigned char* data,
              std::size_t size) {
  sounds[id] = {format, std::string(reinterpret_cast<const char*>(data), size)};
}

void GetMesh(int id, std::uint32_t& code, std::uint32_t& stride, std::uint32_t& count,
             unsigned char*& buffer, std::size_t& size, int mode) {
  if (mode != 1) return TakeBack(buffer);
  auto found = meshes.find(id);
  if (found == meshes.end()) return;
  code = found->second.formatCode, stride = found->second.stride, count = found->second.count;
  buffer = Hand(found->second.bytes, size);
}
// The byte count is count × stride, widened to size_t before multiplying so the product is not
// taken in 32 bits. For example, 36 vertices × 12 gives 432 bytes.
void SetMesh(int id, std::uint32_t code, std::uint32_t stride, const unsigned char* data,
             std::uint32_t count) {
  meshes[id] = {code, stride, count,
                std::string(reinterpret_cast<const char*>(data), std::size_t(count) * stride)};
}

// The base SetUp resets Services to empty, so the fakes are installed only after it. Installing
// them first would have them wiped.
class ConversionsTest : public MemoryTest {
 protected:
  void SetUp() override {
    MemoryTest::SetUp();
    bitmaps.clear(), images.clear(), sounds.clear(), meshes.clear();
    buffersOut = 0;
    imageLocked = false;
    media::DataServices& s = media::Services();
    s.getBitmapData = GetPixels<&bitmaps>;
    s.setBitmapData = SetPixels<&bitmaps>;
    s.getImageData = GetPixels<&images>;
    s.setImageData = SetPixels<&images>;
    s.getSoundData = GetSound;
    s.setSoundData = SetSound;
    s.getMeshData = GetMesh;
    s.setMeshData = SetMesh;
  }
  // Buffers are checked before the base TearDown destroys the module.
  void TearDown() override {
    EXPECT_EQ(buffersOut, 0);
    MemoryTest::TearDown();
  }
};

// Two by two pixels at 32 bits: 4 pixels × 4 bytes = 16 bytes.
const std::string twoByTwo32("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16);

TEST_F(ConversionsTest, PixelsMakeHeaderedBlocksAndComeBackExactly) {
  bitmaps[5] = {2, 2, 32, twoByTwo32};
  images[9] = {3, 1, 16, "abcdef"};
  MakeMemoryBlockFromBitmap(1, 5);
  // The block is three little-endian words (width, height, depth) followed by the pixel bytes: 12
  // + 16 = 28 bytes.
  EXPECT_EQ(Bytes(1), Words({2, 2, 32}) + twoByTwo32);
  MakeBitmapFromMemoryBlock(6, 1);
  EXPECT_EQ(bitmaps[6].bytes, twoByTwo32);
  // Packs the three dimensions into one number for a single comparison: 2·1000 + 2·100 + 32 =
  // 2232.
  EXPECT_EQ(bitmaps[6].width * 1000 + bitmaps[6].height * 100 + bitmaps[6].depth, 2232);

  MakeMemoryBlockFromImage(2, 9);
  // Three by one pixels at 16 bits is 3 × 2 = 6 bytes.
  EXPECT_EQ(Bytes(2), Words({3, 1, 16}) + "abcdef");
  MakeImageFromMemoryBlock(10, 2);
  EXPECT_EQ(images[10].bytes, "abcdef");
  EXPECT_EQ(slot, 0);
}

TEST_F(ConversionsTest, ConversionsReplaceBlocksAndMissingMediaLeaveThemAlone) {
  Fill(1, "old");
  MakeMemoryBlockFromBitmap(1, 7);  // no bitmap 7
  EXPECT_EQ(slot, 1002);
  EXPECT_EQ(Bytes(1), "old");
  slot = 0;
  MakeMemoryBlockFromBitmap(1, 0);  // a screen without data gives a header of zeros
  // The fake has no entry 0, yet the call succeeds. The block holds only the 12-byte header, all
  // zeros.
  EXPECT_EQ(Bytes(1), Words({0, 0, 0}));
  images[3] = {1, 1, 32, "pppp"};
  MakeMemoryBlockFromImage(1, 3);
  EXPECT_EQ(slot, 0);
  // A one by one image at 32 bits is 4 bytes of pixels plus the 12-byte header.
  EXPECT_EQ(MemoryBlockSize(1), 16);
  struct Case {
    void (*convert)();
    int error;
  };
  // Each failure must leave block 1 at its 16 bytes. The second case sets imageLocked and never
  // clears it, so the cases after it run with images locked.
  const Case cases[] = {
      {[] { MakeMemoryBlockFromImage(1, 4); }, 502},
      {[] { imageLocked = true; MakeMemoryBlockFromImage(1, 3); }, 507},
      {[] { MakeMemoryBlockFromSound(1, 4); }, 3004},
      {[] { MakeMemoryBlockFromMesh(1, 4); }, 7003},
      {[] { MakeMemoryBlockFromBitmap(1, 22'000'000); }, 1001},
      {[] { MakeMemoryBlockFromBitmap(1, -1); }, 1001},
      {[] { MakeMemoryBlockFromImage(1, 0); }, 501},
      {[] { MakeMemoryBlockFromSound(1, 22'000'000); }, 3001},
      {[] { MakeMemoryBlockFromMesh(1, 0); }, 7001},
      {[] { MakeMemoryBlockFromImage(258, 3); }, 5101},
      {[] { MakeImageFromMemoryBlock(3, 77); }, 5103},
  };
  for (const Case& c : cases) {
    slot = 0;
    c.convert();
    EXPECT_EQ(slot, c.error);
    EXPECT_EQ(MemoryBlockSize(1), 16);
  }
}

TEST_F(ConversionsTest, SoundsCarryTheirFormatBothWays) {
  media::SoundFormat format;
  // The header written for sound is seven words: the six format fields, then 0. Here 176400 =
  // 44100 × 4, and 4 = 2 channels × 16 bits / 8.
  format.formatTag = 1, format.channels = 2, format.samplesPerSecond = 44100;
  format.averageBytesPerSecond = 176400, format.blockAlign = 4, format.bitsPerSample = 16;
  sounds[1] = {format, "LLRRllrr"};
  MakeMemoryBlockFromSound(4, 1);
  EXPECT_EQ(Bytes(4), Words({1, 2, 44100, 176400, 4, 16, 0}) + "LLRRllrr");
  MakeSoundFromMemoryBlock(2, 4);
  ASSERT_EQ(sounds.count(2), 1u);
  EXPECT_EQ(sounds[2].bytes, "LLRRllrr");
  // Compares the whole struct byte for byte, so fields beyond those set above must come back too.
  EXPECT_EQ(std::memcmp(&sounds[2].format, &format, sizeof format), 0);
  EXPECT_EQ(slot, 0);
}

TEST_F(ConversionsTest, MeshBlocksHoldTriangleListVertices) {
  // 36 vertices form 12 triangles, with a stride of 12 bytes (three 4-byte floats) and 432 bytes
  // in all.
  const std::uint32_t xyz = 0x002;  // three floats a vertex
  const std::string vertices(36 * 12, '\x3F');
  meshes[1] = {xyz, 12, 36, vertices};
  MakeMemoryBlockFromMesh(5, 1);
  EXPECT_EQ(Bytes(5), Words({xyz, 12, 36}) + vertices);
  MakeMeshFromMemoryBlock(2, 5);
  // Changing mesh 3, which the fake does not hold yet, still reaches SetMesh and creates it.
  ChangeMeshFromMemoryBlock(3, 5);
  EXPECT_EQ(meshes[2].bytes, vertices);
  EXPECT_EQ(meshes[3].count, 36u);
  EXPECT_EQ(slot, 0);
}

// Headers that do not describe the bytes behind them never reach the media module.
TEST_F(ConversionsTest, BlocksWhoseHeadersLieAreRefused) {
  struct Case {
    const char* what;
    std::string block;
    void (*convert)();
    int error;
  };
  const auto toBitmap = [] { MakeBitmapFromMemoryBlock(2, 1); };
  const auto toImage = [] { MakeImageFromMemoryBlock(2, 1); };
  const auto toSound = [] { MakeSoundFromMemoryBlock(2, 1); };
  const auto toMesh = [] { MakeMeshFromMemoryBlock(2, 1); };
  // Examples: 4×4 at 32 bits needs 64 bytes but 60 follow. 0x10000 × 0x10000 is 2^32, which wraps
  // to 0 in 32 bits. An alignment of 3 disagrees with 2 channels × 2 bytes. Six bytes are not a
  // whole number of 4-byte frames. Four vertices are not a multiple of three. Three 12-byte
  // vertices need 36 bytes, not 35.
  const std::vector<Case> cases = {
      {"short pixel header", "12345678", toBitmap, 1002},
      {"rows past the end", Words({4, 4, 32}) + std::string(60, 'x'), toBitmap, 1002},
      {"overflowing size", Words({0x10000, 0x10000, 32}) + "x", toImage, 502},
      {"depth 0", Words({1, 1, 0}) + "x", toImage, 502},
      {"depth 12", Words({1, 1, 12}) + "xx", toImage, 502},
      {"width 0", Words({0, 5, 32}), toBitmap, 1002},
      {"short sound header", Words({1, 2, 3}), toSound, 3004},
      {"no bytes per second", Words({1, 2, 44100, 0, 4, 16, 0}) + "abcd", toSound, 3004},
      {"alignment", Words({1, 2, 44100, 176400, 3, 16, 0}) + "abcd", toSound, 3004},
      {"half a frame", Words({1, 2, 44100, 176400, 4, 16, 0}) + "abcdef", toSound, 3004},
      {"zero channels", Words({1, 0, 44100, 0, 0, 16, 0}), toSound, 3004},
      {"wide field", Words({0x10001, 2, 44100, 176400, 4, 16, 0}), toSound, 3004},
      {"stride unlike format", Words({0x002, 16, 3}) + std::string(48, 'v'), toMesh, 7003},
      {"not triangles", Words({0x002, 12, 4}) + std::string(48, 'v'), toMesh, 7003},
      {"vertices past the end", Words({0x002, 12, 3}) + std::string(35, 'v'), toMesh, 7003},
      {"unknown format", Words({0xFFFFFFFF, 12, 3}) + std::string(36, 'v'), toMesh, 7003},
  };
  for (const Case& c : cases) {
    slot = 0;
    // On the first pass there is no block 1, and deleting it raises an error; the second reset
    // below clears it.
    DeleteMemoryBlock(1);
    Fill(1, c.block);
    slot = 0;
    c.convert();
    EXPECT_EQ(slot, c.error) << c.what;
    // Empty stores show that no set hook was called.
    EXPECT_TRUE(bitmaps.empty() && images.empty() && sounds.empty() && meshes.empty()) << c.what;
  }
}

TEST_F(ConversionsTest, AbsentMediaModulesAreNotAvailable) {
  // A default DataServices leaves every hook empty. Each conversion then raises 116 and block 2 is
  // never made.
  media::Services() = media::DataServices{};
  Fill(1, Words({1, 1, 32}) + "abcd");
  // The unary + turns each captureless lambda into a plain function pointer, so the list has one
  // element type.
  for (void (*convert)() : {+[] { MakeMemoryBlockFromMesh(2, 1); },
                            +[] { MakeMeshFromMemoryBlock(2, 1); },
                            +[] { MakeMemoryBlockFromBitmap(2, 1); },
                            +[] { MakeImageFromMemoryBlock(2, 1); },
                            +[] { MakeSoundFromMemoryBlock(2, 1); }}) {
    slot = 0;
    convert();
    EXPECT_EQ(slot, 116);
  }
  EXPECT_EQ(MemoryBlockExist(2), 0);
}

class ArrayConversionsTest : public MemoryTest {
 protected:
  ArrayHandle array = nullptr;
  void TearDown() override {
    // ReleaseArray's result is stored back, so the handle is not kept after release.
    array = ReleaseArray(array);
    MemoryTest::TearDown();
  }
};

TEST_F(ArrayConversionsTest, ElementsTravelInElementOrder) {
  array = DeclareArray(40, 2);  // integers 0 ... 2
  for (int i = 0; i < 3; ++i) *static_cast<std::int32_t*>(array[i]) = 10 + i;
  // The prepended element is index 0 and is set to 9, so the block lists 9, 10, 11, 12 as four
  // words in index order.
  array = ListPrepend(array);  // element order now differs from storage order
  *static_cast<std::int32_t*>(array[0]) = 9;
  MakeMemoryBlockFromArray(1, array);
  EXPECT_EQ(Bytes(1), Words({9, 10, 11, 12}));

  Fill(2, Words({100, 101}));
  MakeArrayFromMemoryBlock(array, 2);  // a shorter block fills what it holds
  std::vector<std::int32_t> values;
  for (int i = 0; i < 4; ++i) values.push_back(*static_cast<std::int32_t*>(array[i]));
  // The two words of block 2 overwrite elements 0 and 1; elements 2 and 3 keep 11 and 12.
  EXPECT_EQ(values, (std::vector<std::int32_t>{100, 101, 11, 12}));
  MakeArrayFromMemoryBlock(array, 3);  // no block: nothing, no error
  EXPECT_EQ(slot, 0);
}

TEST_F(ArrayConversionsTest, MissingEmptyAndTextArraysAreRefused) {
  MakeMemoryBlockFromArray(1, nullptr);
  // A null array raises 109, as does a text array. An empty integer array raises 53, and block
  // number 258 raises 5101. None of these makes block 1.
  EXPECT_EQ(slot, 109);
  array = DeclareArray(82, 1);  // texts
  slot = 0;
  MakeMemoryBlockFromArray(1, array);
  EXPECT_EQ(slot, 109);
  // The text array is released before the handle is reused for the next declaration.
  array = ReleaseArray(array);
  array = DeclareArray(40, 0);
  ListClear(array);
  slot = 0;
  MakeMemoryBlockFromArray(1, array);
  EXPECT_EQ(slot, 53);
  slot = 0;
  MakeMemoryBlockFromArray(258, array);
  EXPECT_EQ(slot, 5101);
  EXPECT_EQ(MemoryBlockExist(1), 0);
}

}  // namespace
}  // namespace vanta::test
