// The ZIP and BSP readers on the real levels of Debian's OpenArena maps package: members as
// unzip lists them, record counts as an independent Python struct reader finds them, and real
// levels damaged in the ways hostile files are, each refused with its error.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "engine/world/bsp_file.h"
#include "platform/gfxutil/zip_archive.h"
#include "tests/world/workspace.h"

namespace vanta::test {
namespace {

using gfxutil::ZipArchive;
using world::BspError;
using world::ReadBspLevel;

const std::string kMapsArchive = "/usr/share/games/openarena/baseoa/pak1-maps.pk3";

class RealLevelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Built once for the whole suite from the archive file's bytes; the optional is left empty if
    // `Open` refuses them, which the tests check before any member is read.
    archive_ = new std::optional<ZipArchive>(ZipArchive::Open(WorldWorkspace::Read(kMapsArchive)));
  }
  static void TearDownTestSuite() { delete archive_; }
  // Dereferences both the pointer and the optional, so it is only valid after `SetUpTestSuite` and
  // once the archive opened.
  static const ZipArchive& Archive() { return **archive_; }
  static std::vector<std::uint8_t> Member(const std::string& name) {
    const auto* entry = Archive().Find(name);
    // A missing member and a failed read both give an empty vector, which `ReadBspLevel` refuses,
    // so a test fails at its assertion instead of reading nothing.
    return entry ? Archive().Read(*entry).value_or(std::vector<std::uint8_t>{}) : std::vector<std::uint8_t>{};
  }
  WorldWorkspace ws_;
  static std::optional<ZipArchive>* archive_;
};
std::optional<ZipArchive>* RealLevelsTest::archive_ = nullptr;

TEST_F(RealLevelsTest, MembersAreThoseUnzipLists) {
  ASSERT_TRUE(*archive_);
  // `unzip -Z1` prints one member name per line; the loop compares them position by position, so
  // `Entries` must keep the archive's order as well as its names.
  std::istringstream listed(ws_.Run("unzip -Z1 '" + kMapsArchive + "'"));
  std::size_t i = 0;
  for (std::string line; std::getline(listed, line); ++i) {
    // Stops before indexing past `Entries` when unzip lists more members than the reader found.
    ASSERT_LT(i, Archive().Entries().size());
    EXPECT_EQ(Archive().Entries()[i].name, line);
  }
  // Catches the opposite case: members the reader found that unzip did not list.
  EXPECT_EQ(i, Archive().Entries().size());
}

TEST_F(RealLevelsTest, CountsMatchAnIndependentReader) {
  ASSERT_TRUE(*archive_);
  // Each output line is a member name followed by integers, in the same order as the `got` vector
  // below.
  std::istringstream lines(ws_.Run("python3 '" VANTA_TEST_SOURCES "/bsp_counts.py' '" + kMapsArchive + "'"));
  int levels = 0;
  for (std::string line; std::getline(lines, line); ++levels) {
    std::istringstream fields(line);
    std::string name;
    std::vector<std::int64_t> expected;
    fields >> name;
    // Reads integers until the line runs out, so a short line fails the comparison instead of
    // reading the next level.
    for (std::int64_t v; fields >> v;) expected.push_back(v);
    SCOPED_TRACE(name);
    BspError error = BspError::None;
    const auto level = ReadBspLevel(Member(name), &error);
    ASSERT_TRUE(level) << static_cast<int>(error);
    // The order here must match the script's columns: version, then the record count of each lump,
    // the lightmap count, and the visibility cluster count and bytes per cluster.
    const std::vector<std::int64_t> got = {
        level->version, std::ssize(level->textures), std::ssize(level->planes), std::ssize(level->nodes),
        std::ssize(level->leaves), std::ssize(level->leafFaces), std::ssize(level->leafBrushes),
        std::ssize(level->models), std::ssize(level->brushes), std::ssize(level->brushSides),
        std::ssize(level->vertices), std::ssize(level->meshVertices), std::ssize(level->faces),
        static_cast<std::int64_t>(level->LightmapCount()), level->clusterCount, level->clusterBytes};
    EXPECT_EQ(got, expected);
  }
  // Without a lower bound, a script that printed nothing would pass without checking any level.
  EXPECT_GE(levels, 30);
}

// The offset and length fields of lump `lump` in a BSP file's directory.
std::size_t LumpOffsetField(int lump) { return 8 + 8 * static_cast<std::size_t>(lump); }
// Copies instead of casting because the offset need not be aligned; the value is read in host byte
// order.
std::int32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) { std::memcpy(&b[at], &v, 4); }
std::size_t LumpStart(const std::vector<std::uint8_t>& b, int lump) {
  return static_cast<std::size_t>(Get32(b, LumpOffsetField(lump)));
}

TEST_F(RealLevelsTest, DamagedLevelsAreRefused) {
  const auto original = Member("maps/aggressor.bsp");  // with lightmaps and visibility
  ASSERT_TRUE(ReadBspLevel(original));
  // The face lump's start and its count, taking each face record as 104 bytes.
  const std::size_t faces = LumpStart(original, 13);
  const int faceCount = Get32(original, LumpOffsetField(13) + 4) / 104;
  enum { Nodes = 3, Leaves = 4, LeafFaces = 5, MeshVertices = 11, Faces = 13, Visibility = 16 };
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> change;
    BspError error;
  };
  // Each case damages one field: for example, `Nodes + 4` is the first node's first child, set to
  // 0 so that node points at itself, and `faces + 16` is the first face's vertex count.
  const Case cases[] = {
      {"version 45", [](auto& b) { b[4] = 45; }, BspError::WrongVersion},
      {"not a BSP file", [](auto& b) { b[0] = 'X'; }, BspError::NotBsp},
      {"a lump past the end",
       [](auto& b) { Put32(b, LumpOffsetField(Faces), static_cast<std::int32_t>(b.size()) - 50); },
       BspError::Truncated},
      {"a negative lump length", [](auto& b) { Put32(b, LumpOffsetField(Faces) + 4, -104); },
       BspError::Truncated},
      {"part of a record", [](auto& b) { Put32(b, LumpOffsetField(Faces) + 4, Get32(b, LumpOffsetField(Faces) + 4) - 1); },
       BspError::Corrupt},
      {"a node that is its own child", [](auto& b) { Put32(b, LumpStart(b, Nodes) + 4, 0); }, BspError::Corrupt},
      {"a leaf face past the faces", [&](auto& b) { Put32(b, LumpStart(b, LeafFaces), faceCount); },
       BspError::Corrupt},
      {"a leaf face range that overflows",
       [](auto& b) { Put32(b, LumpStart(b, Leaves) + 32, 0x7FFFFFF0); }, BspError::Corrupt},
      {"a mesh vertex past its face", [](auto& b) { Put32(b, LumpStart(b, MeshVertices), 1 << 30); },
       BspError::Corrupt},
      {"a face with a negative vertex count", [&](auto& b) { Put32(b, faces + 16, -1); }, BspError::Corrupt},
      {"visibility whose size overflows",
       [](auto& b) {
         // The first two fields of the visibility lump are the cluster count and the bytes per
         // cluster; with both at 0x7FFFFFFF, their product overflows 32 bits and reaches far past
         // the lump.
         Put32(b, LumpStart(b, Visibility), 0x7FFFFFFF);
         Put32(b, LumpStart(b, Visibility) + 4, 0x7FFFFFFF);
       },
       BspError::Corrupt},
  };
  // Every case starts from a fresh copy of the intact level, so each error comes from its own
  // damage alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = original;
    c.change(bytes);
    BspError error = BspError::None;
    EXPECT_FALSE(ReadBspLevel(bytes, &error));
    EXPECT_EQ(error, c.error);
  }
  // Version 47 has the layout of 46 (the package's levels are all 46).
  auto version47 = original;
  // Byte 4 is the low byte of the version field that follows the four-byte magic.
  version47[4] = 47;
  EXPECT_TRUE(ReadBspLevel(version47));
  // A lightmap index outside the lump is no lightmap, as the format allows.
  auto outsideLightmap = original;
  // Offset 28 of the first face is its lightmap index; here it is read as -1 instead of being
  // refused.
  Put32(outsideLightmap, faces + 28, 100000);
  const auto level = ReadBspLevel(outsideLightmap);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->faces[0].lightmap, -1);
  // Every truncation that cuts into a lump fails, without reading past the cut.
  std::size_t lumpsEnd = 0;
  // `lumpsEnd` is the furthest byte any of the 17 directory entries reaches, so every size below
  // it cuts into at least one lump.
  for (int lump = 0; lump < 17; ++lump)
    lumpsEnd = std::max(lumpsEnd, LumpStart(original, lump) + static_cast<std::size_t>(Get32(original, LumpOffsetField(lump) + 4)));
  // A step of 4093 bytes spreads the cuts over the whole file while keeping the number of reads
  // small; the span shows the reader only the first `size` bytes.
  for (std::size_t size = 0; size < lumpsEnd; size += 4093)
    EXPECT_FALSE(ReadBspLevel(std::span(original.data(), size))) << size;
}

}  // namespace
}  // namespace vanta::test
