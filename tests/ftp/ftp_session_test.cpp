// Logging on, folders and listings against a real FTP server.
#include <map>
#include <string>

#include "engine/core/memory_service.h"
#include "tests/ftp/ftp_server_fixture.h"
#include "vanta/ftp.h"

namespace vanta::test {
namespace {

std::string TakeText(char* text) {
  std::string value = text ? text : "";
  core::Free(text);
  return value;
}

struct Listed {
  int type;
  std::uint32_t size;
  bool operator==(const Listed&) const = default;
};

// Folder sizes are whatever the server's file system says, so only file sizes are kept.
std::map<std::string, Listed> ListCurrentFolder() {
  std::map<std::string, Listed> entries;
  for (int more = FtpFindFirst(); more; more = FtpFindNext()) {
    int type = FtpGetFileType();
    entries[TakeText(FtpGetFileName(nullptr))] = {type, type == 0 ? FtpGetFileSize() : 0};
  }
  return entries;
}

using FtpSessionTest = FtpServerTest;

TEST_F(FtpSessionTest, WrongPasswordFailsWithTheServersReply) {
  EXPECT_EQ(FtpConnect(Address().c_str(), FtpUser, "wrong"), 0);
  EXPECT_EQ(FtpGetStatus(), 0);
  EXPECT_EQ(FtpGetFailureState(), 1);
  EXPECT_EQ(FtpGetFailureState(), 0);
  EXPECT_EQ(TakeText(FtpGetError(nullptr)).substr(0, 3), "530");
}

TEST_F(FtpSessionTest, UnreachableServerAndBadPortFail) {
  for (const char* server : {"127.0.0.1:1", "127.0.0.1:99999", "127.0.0.1:x", ""}) {
    EXPECT_EQ(FtpConnect(server, FtpUser, FtpPassword), 0) << server;
    EXPECT_EQ(FtpGetStatus(), 0) << server;
  }
}

TEST_F(FtpSessionTest, SecondConnectKeepsTheFirstConnection) {
  ConnectOrFail();
  EXPECT_EQ(FtpConnect(Address().c_str(), FtpUser, "wrong"), 0);
  EXPECT_EQ(FtpGetStatus(), 1);
  EXPECT_EQ(FtpDisconnect(), 1);
  EXPECT_EQ(FtpGetStatus(), 0);
}

TEST_F(FtpSessionTest, ListingGivesNamesKindsAndSizes) {
  WriteFile(root_ / "notes.txt", "hello");
  WriteFile(root_ / "with space.dat", std::string(3000, 'x'));
  std::filesystem::create_directory(root_ / "levels");
  ConnectOrFail();
  std::map<std::string, Listed> expected{
      {"notes.txt", {0, 5}}, {"with space.dat", {0, 3000}}, {"levels", {1, 0}}};
  EXPECT_EQ(ListCurrentFolder(), expected);
  // After the last entry the cursor is closed and stays closed.
  EXPECT_EQ(FtpGetFileType(), -1);
  EXPECT_EQ(FtpFindNext(), 0);
  EXPECT_EQ(FtpGetStatus(), 1);
}

TEST_F(FtpSessionTest, FileAbove4GiBIsListedWithSizeZero) {
  std::filesystem::path huge = root_ / "huge.bin";
  WriteFile(huge, "");
  std::filesystem::resize_file(huge, (std::uint64_t{5} << 30) + 7);  // sparse: no space used
  ConnectOrFail();
  std::map<std::string, Listed> expected{{"huge.bin", {0, 0}}};
  EXPECT_EQ(ListCurrentFolder(), expected);
}

TEST_F(FtpSessionTest, SetDirMovesTheListingAndAMissingFolderFails) {
  std::filesystem::create_directories(root_ / "levels");
  WriteFile(root_ / "levels" / "one.map", "1");
  ConnectOrFail();
  ASSERT_EQ(FtpSetDir("levels"), 1);
  EXPECT_EQ(TakeText(FtpGetDir(nullptr)), "/levels");
  std::map<std::string, Listed> expected{{"one.map", {0, 1}}};
  EXPECT_EQ(ListCurrentFolder(), expected);

  EXPECT_EQ(FtpSetDir("missing"), 0);
  EXPECT_EQ(FtpGetFailureState(), 1);
  EXPECT_EQ(TakeText(FtpGetError(nullptr)).substr(0, 3), "550");
  EXPECT_EQ(FtpGetStatus(), 1);
  EXPECT_EQ(TakeText(FtpGetDir(nullptr)), "/levels");
}

TEST_F(FtpSessionTest, EmptyFolderListingFails) {
  ConnectOrFail();
  EXPECT_EQ(FtpFindFirst(), 0);
  EXPECT_EQ(FtpGetFileType(), -1);
}

}  // namespace
}  // namespace vanta::test
