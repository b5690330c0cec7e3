// The ZIP reader against archives written by Info-ZIP's zip and Python's zipfile: every member
// as unzip unpacks it, and hostile archives refused with the right error and no crash.
#include "platform/gfxutil/zip_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "tests/world/workspace.h"

namespace vanta::test {
namespace {

using gfxutil::ZipArchive;
using gfxutil::ZipError;

// Fills the buffer from a linear congruential generator with a fixed seed, keeping the top byte of
// each state, so every run writes the same bytes and they look like noise rather than text.
std::vector<std::uint8_t> NoiseBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t state = 12345;
  for (auto& b : bytes) b = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
  return bytes;
}

std::vector<std::uint8_t> TextBytes(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += "textures/base_wall/line" + std::to_string(i % 97) + "\n";
  return {text.begin(), text.end()};
}

// Each test gets a fresh workspace holding three inputs under files/: compressible text, 70000
// bytes of noise and an empty file; the workspace destructor removes them all.
class ZipArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws_.Write("files/scripts/walls.shader", TextBytes(4000));
    ws_.Write("files/maps/level.bsp", NoiseBytes(70000));
    ws_.Write("files/empty.txt", {});
  }
  WorldWorkspace ws_;
};

TEST_F(ZipArchiveTest, EveryMemberMatchesUnzip) {
  struct Case {
    const char* name;
    const char* command;  // writes a.zip from the folder files/
  };
  const Case cases[] = {
      {"stored", "zip -q -0 -r a.zip files"},
      {"deflated", "zip -q -9 -r a.zip files"},
      {"streamed with data descriptors", "zip -q -r - files | cat > a.zip"},
      {"with an archive comment", "echo 'level pack' | zip -q -z -r a.zip files"},
      {"by Python, the empty member deflated too", "python3 -m zipfile -c a.zip files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // zip adds to an existing a.zip instead of replacing it, so the previous case's archive is
    // removed first.
    ws_.Run("rm -f a.zip && " + std::string(c.command));
    ZipError error = ZipError::None;
    const auto archive = ZipArchive::Open(WorldWorkspace::Read(ws_.Path("a.zip")), &error);
    ASSERT_TRUE(archive) << static_cast<int>(error);

    // unzip -Z1 prints one member name per line in directory order, so the reader's Entries must
    // come back in that same order.
    std::istringstream listed(ws_.Run("unzip -Z1 a.zip"));
    std::vector<std::string> names;
    for (std::string line; std::getline(listed, line);) names.push_back(line);
    ASSERT_EQ(archive->Entries().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto& entry = archive->Entries()[i];
      EXPECT_EQ(entry.name, names[i]);
      const auto data = archive->Read(entry, &error);
      ASSERT_TRUE(data) << entry.name << " error " << static_cast<int>(error);
      // unzip -p writes the member's bytes to standard output, which is the reference each Read
      // result must equal byte for byte.
      const std::string expected = ws_.Run("unzip -p a.zip '" + entry.name + "'");
      EXPECT_EQ(std::string(data->begin(), data->end()), expected) << entry.name;
    }
    if (std::strstr(c.name, "comment")) {
      EXPECT_EQ(archive->Comment(), "level pack");
    }
    if (std::strstr(c.name, "descriptors")) {
      // Bit 3 of the general purpose flags marks a member whose sizes and CRC follow its data;
      // writing to a pipe should force zip to set it.
      EXPECT_TRUE(std::any_of(archive->Entries().begin(), archive->Entries().end(),
                              [](const auto& e) { return e.flags & 8; }))
          << "zip wrote no data descriptor";
    }
  }
}

// Find ignores case but needs the whole path, so the bare file name misses; FindContaining matches
// a part of the name, also regardless of case.
TEST_F(ZipArchiveTest, FindsMembersWithoutCase) {
  ws_.Run("zip -q -r a.zip files");
  const auto archive = ZipArchive::Open(WorldWorkspace::Read(ws_.Path("a.zip")));
  ASSERT_TRUE(archive);
  ASSERT_TRUE(archive->Find("FILES/MAPS/Level.bsp"));
  EXPECT_EQ(archive->Find("files/maps/level.bsp")->name, "files/maps/level.bsp");
  EXPECT_EQ(archive->FindContaining("LEVEL")->name, "files/maps/level.bsp");
  EXPECT_FALSE(archive->Find("level.bsp"));
}

TEST_F(ZipArchiveTest, RefusesNamesThatLeaveTheFolder) {
  // The backslash form is halved twice, by C++ and then by the shell, so Python receives single
  // backslashes.
  for (const char* name : {"../evil.txt", "/etc/evil.txt", "maps/../../evil.txt", "c:/evil.txt",
                           "maps\\\\..\\\\..\\\\evil.txt"}) {
    SCOPED_TRACE(name);
    ws_.Run("rm -f bad.zip && python3 -c \"import zipfile; "
            "zipfile.ZipFile('bad.zip', 'w').writestr('" + std::string(name) + "', 'x')\"");
    ZipError error = ZipError::None;
    // One unsafe name is enough for Open to refuse the whole archive.
    EXPECT_FALSE(ZipArchive::Open(WorldWorkspace::Read(ws_.Path("bad.zip")), &error));
    EXPECT_EQ(error, ZipError::UnsafeName);
  }
}

// Offsets of the fields of the first central directory record, in an archive without comment.
struct CentralFields {
  // With no comment the end record is the last 22 bytes, and its field at offset 16 is where the
  // central directory starts; the copy uses host byte order, which matches ZIP's little-endian
  // fields only on a little-endian host.
  explicit CentralFields(const std::vector<std::uint8_t>& zip) {
    std::memcpy(&record, &zip[zip.size() - 22 + 16], 4);
  }
  std::uint32_t record = 0;
  // Byte offsets inside a central directory record: flags 8, method 10, CRC 16, compressed size
  // 20, uncompressed size 24, local header offset 42.
  std::size_t Flags() const { return record + 8; }
  std::size_t Method() const { return record + 10; }
  std::size_t Crc() const { return record + 16; }
  std::size_t CompressedSize() const { return record + 20; }
  std::size_t Size() const { return record + 24; }
  std::size_t LocalOffset() const { return record + 42; }
};

// Host-order 32-bit access at a byte offset, with no bounds check; callers pass offsets inside the
// archive.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }

TEST_F(ZipArchiveTest, HostileArchivesFailWithTheirError) {
  // 8 MB of zeros deflate to about 8 KB: a legitimate member near the densest deflate can pack.
  ws_.Run("python3 -c \"import zipfile; "
          "zipfile.ZipFile('z.zip', 'w', zipfile.ZIP_DEFLATED).writestr('zeros', bytes(8 << 20))\"");
  const auto original = WorldWorkspace::Read(ws_.Path("z.zip"));
  const CentralFields f(original);
  {
    // The unchanged archive must unpack first, so each failure below comes from its own change
    // alone.
    const auto archive = ZipArchive::Open(original);
    ASSERT_TRUE(archive);
    const auto zeros = archive->Read(archive->Entries()[0]);
    ASSERT_TRUE(zeros);
    EXPECT_EQ(zeros->size(), 8u << 20);
  }
  const std::uint32_t packed = Get32(original, f.CompressedSize());
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> change;
    ZipError error;
  };
  // Every change stays inside one member's fields or data, so Open still succeeds and the error
  // has to come from Read; 1033 times the packed size is past deflate's most dense ratio of about
  // 1032 to 1, and byte 40 lies 5 bytes into the deflate stream after the 30-byte local header and
  // the 5-byte name when no extra field follows.
  const Case cases[] = {
      {"a size deflate cannot reach (a bomb)", [&](auto& b) { Put32(b, f.Size(), packed * 1033); },
       ZipError::TooLarge},
      {"a size beyond any member", [&](auto& b) { Put32(b, f.Size(), 0xFFFFFFF0u); }, ZipError::TooLarge},
      {"a size one short", [&](auto& b) { Put32(b, f.Size(), (8u << 20) - 1); }, ZipError::Corrupt},
      {"a size one over", [&](auto& b) { Put32(b, f.Size(), (8u << 20) + 1); }, ZipError::Corrupt},
      {"a wrong CRC", [&](auto& b) { b[f.Crc()] ^= 1; }, ZipError::BadCrc},
      {"data past the end", [&](auto& b) { Put32(b, f.CompressedSize(), packed + 100000); },
       ZipError::Truncated},
      {"a local header past the end", [&](auto& b) { Put32(b, f.LocalOffset(), 0x7FFFFFF0u); },
       ZipError::Truncated},
      {"encryption", [&](auto& b) { b[f.Flags()] |= 1; }, ZipError::Unsupported},
      {"the imploded method", [&](auto& b) { b[f.Method()] = 6; }, ZipError::Unsupported},
      {"broken deflate data", [&](auto& b) { b[40] ^= 0xFF; }, ZipError::Corrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy per case keeps the changes from adding up.
    auto bytes = original;
    c.change(bytes);
    const auto archive = ZipArchive::Open(bytes);
    ASSERT_TRUE(archive);
    ZipError error = ZipError::None;
    EXPECT_FALSE(archive->Read(archive->Entries()[0], &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(ZipArchiveTest, BrokenDirectoriesAreRefused) {
  ws_.Run("zip -q -r a.zip files");
  const auto original = WorldWorkspace::Read(ws_.Path("a.zip"));
  // Start of the end record: offset 4 is its disk number, 8 and 10 the entry counts for this disk
  // and in all, 16 the directory offset.
  const std::size_t end = original.size() - 22;
  auto moreEntries = original;
  // Both counts rise together so they still agree, and the reader has to run past the real
  // directory.
  moreEntries[end + 8] += 1;
  moreEntries[end + 10] += 1;
  auto directoryPastEnd = original;
  Put32(directoryPastEnd, end + 16, Get32(original, end + 16) + 1000);
  auto otherDisk = original;
  otherDisk[end + 4] = 1;
  for (const auto& [bytes, error] : {std::pair{moreEntries, ZipError::Truncated},
                                     std::pair{directoryPastEnd, ZipError::Truncated},
                                     std::pair{otherDisk, ZipError::Unsupported},
                                     std::pair{std::vector<std::uint8_t>(100, 0), ZipError::NotZip}}) {
    ZipError got = ZipError::None;
    EXPECT_FALSE(ZipArchive::Open(bytes, &got));
    EXPECT_EQ(got, error);
  }
  // The front cut away, so that every offset points elsewhere: refused, or members that unpack
  // to their CRC or fail; never a crash.
  for (std::size_t cut = 1; cut < original.size(); cut += 997) {
    // Dropping the front shifts the data while the recorded offsets stay the same; the cast is
    // needed because iterator arithmetic takes a signed difference.
    const auto archive = ZipArchive::Open({original.begin() + static_cast<long>(cut), original.end()});
    if (!archive) continue;
    for (const auto& entry : archive->Entries()) {
      const auto data = archive->Read(entry);
      // A member that does unpack must come out at exactly its recorded size.
      EXPECT_TRUE(!data || data->size() == entry.size);
    }
  }
}

}  // namespace
}  // namespace vanta::test
