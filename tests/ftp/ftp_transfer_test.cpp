// Uploads, deletes and downloads against a real FTP server, including transfers the server
// cuts off half way.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/ftp/ftp_server_fixture.h"
#include "vanta/ftp.h"

namespace vanta::test {
namespace {

constexpr std::size_t FileBytes = 200 * 1024 + 17;
constexpr int MaxSteps = 1000000;  // bounds a step-wise download that never ends

class FtpTransferTest : public FtpServerTest {
 protected:
  // Runs FtpProceed until the download ends; the progress values seen along the way.
  std::vector<int> ProceedToTheEnd() {
    std::vector<int> seen;
    for (int step = 0; step < MaxSteps && FtpGetProgress() != -1; ++step) {
      FtpProceed();
      seen.push_back(FtpGetProgress());
    }
    return seen;
  }
  bool PartFileLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(local_))
      if (entry.path().extension() == ".part") return true;
    return false;
  }
};

TEST_F(FtpTransferTest, UploadSendsTheNamedFileUnderItsBaseName) {
  std::string bytes = PatternBytes(FileBytes);
  WriteFile(local_ / "score table.bin", bytes);
  ConnectOrFail();
  ASSERT_EQ(FtpPutFile((local_ / "score table.bin").c_str()), 1);
  EXPECT_EQ(ReadFile(root_ / "score table.bin"), bytes);

  EXPECT_EQ(FtpPutFile((local_ / "absent.bin").c_str()), 0);
  EXPECT_EQ(FtpGetFailureState(), 1);
}

TEST_F(FtpTransferTest, DeleteRemovesTheRemoteFile) {
  WriteFile(root_ / "old.sav", "x");
  ConnectOrFail();
  EXPECT_EQ(FtpDeleteFile("old.sav"), 1);
  EXPECT_FALSE(std::filesystem::exists(root_ / "old.sav"));
  EXPECT_EQ(FtpDeleteFile("old.sav"), 0);
}

TEST_F(FtpTransferTest, WholeDownloadMatchesByteForByte) {
  std::string bytes = PatternBytes(FileBytes);
  WriteFile(root_ / "level.dat", bytes);
  WriteFile(local_ / "level.dat", "an older copy");
  ConnectOrFail();
  ASSERT_EQ(FtpGetFile("level.dat", (local_ / "level.dat").c_str()), 1);
  EXPECT_EQ(ReadFile(local_ / "level.dat"), bytes);
  EXPECT_FALSE(PartFileLeft());
  EXPECT_EQ(FtpGetFailureState(), 0);
}

TEST_F(FtpTransferTest, StepWiseDownloadRisesToTheEndAndMatches) {
  std::string bytes = PatternBytes(FileBytes);
  WriteFile(root_ / "music.ogg", bytes);
  ConnectOrFail();
  EXPECT_EQ(FtpGetProgress(), -1);
  ASSERT_EQ(FtpGetFile("music.ogg", (local_ / "music.ogg").c_str(), 1), 1);
  EXPECT_EQ(FtpGetProgress(), 0);
  std::vector<int> seen = ProceedToTheEnd();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), -1);
  seen.pop_back();
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.front(), 0);
  EXPECT_LE(seen.back(), 100);
  EXPECT_GE(seen.size(), FileBytes / 3072);  // no step moves more than 3072 bytes
  EXPECT_EQ(ReadFile(local_ / "music.ogg"), bytes);
  EXPECT_EQ(FtpGetFailureState(), 0);
}

TEST_F(FtpTransferTest, CutTransferFailsAndKeepsTheLocalFile) {
  WriteFile(root_ / "cut.bin", PatternBytes(FileBytes));
  ConnectOrFail();
  for (int stepFlag : {0, 1}) {
    SCOPED_TRACE(stepFlag);
    WriteFile(local_ / "cut.bin", "the copy we had");
    int started = FtpGetFile("cut.bin", (local_ / "cut.bin").c_str(), stepFlag);
    if (stepFlag) {
      ASSERT_EQ(started, 1);
      ProceedToTheEnd();
    } else {
      EXPECT_EQ(started, 0);
    }
    EXPECT_EQ(FtpGetFailureState(), 1);
    EXPECT_EQ(ReadFile(local_ / "cut.bin"), "the copy we had");
    EXPECT_FALSE(PartFileLeft());
    EXPECT_EQ(FtpGetStatus(), 1);
  }
  // The connection still works afterwards.
  WriteFile(root_ / "after.txt", "fine");
  EXPECT_EQ(FtpGetFile("after.txt", (local_ / "after.txt").c_str()), 1);
  EXPECT_EQ(ReadFile(local_ / "after.txt"), "fine");
}

TEST_F(FtpTransferTest, AStalledTransferIsAbandonedAsAFailureAndKeepsTheLocalFile) {
  WriteFile(root_ / "stall.bin", PatternBytes(FileBytes));
  WriteFile(local_ / "stall.bin", "the copy we had");
  ConnectOrFail();
  EXPECT_EQ(FtpGetFile("stall.bin", (local_ / "stall.bin").c_str()), 0);
  EXPECT_EQ(FtpGetFailureState(), 1);
  EXPECT_EQ(ReadFile(local_ / "stall.bin"), "the copy we had");
  EXPECT_FALSE(PartFileLeft());
}

TEST_F(FtpTransferTest, MissingRemoteFileKeepsTheLocalFile) {
  WriteFile(local_ / "keep.txt", "mine");
  ConnectOrFail();
  for (int stepFlag : {0, 1}) {
    EXPECT_EQ(FtpGetFile("absent.txt", (local_ / "keep.txt").c_str(), stepFlag), 0);
    EXPECT_EQ(FtpGetFailureState(), 1);
    EXPECT_EQ(ReadFile(local_ / "keep.txt"), "mine");
  }
}

TEST_F(FtpTransferTest, TerminateDropsThePartialFileOnly) {
  WriteFile(root_ / "big.bin", PatternBytes(FileBytes));
  WriteFile(local_ / "big.bin", "previous");
  ConnectOrFail();
  ASSERT_EQ(FtpGetFile("big.bin", (local_ / "big.bin").c_str(), 1), 1);
  FtpProceed();
  FtpTerminate();
  EXPECT_EQ(FtpGetProgress(), -1);
  EXPECT_FALSE(PartFileLeft());
  EXPECT_EQ(ReadFile(local_ / "big.bin"), "previous");
  EXPECT_EQ(FtpGetStatus(), 1);
  EXPECT_EQ(FtpFindFirst(), 1);  // the control connection is back in step
}

}  // namespace
}  // namespace vanta::test
