// Programs started without a shell, documents handed to the desktop's opener, and the named
// blocks shared with a second process.
#include <sys/mman.h>

#include <cstdlib>

#include "tests/file/file_fixture.h"

namespace vanta::test {
namespace {

using ProgramsTest = FileTest;

// Waits (without a time limit of its own) until the process has ended.
void WaitUntilEnded(int processId) {
  while (ProgramRunning(processId)) WaitMilliseconds(5);
}

TEST_F(ProgramsTest, StartsWithArgumentsInTheFolderAndNoShell) {
  fs::create_directory("work");
  // The argument text is split at spaces with quoted parts kept whole and no shell in between, so
  // $0 receives "a b;touch injected" as one argument; had a shell read it, the semicolon would
  // have run touch and made work/injected.
  const int process = StartProgram("/bin/sh",
                                   "-c \"pwd > out.txt; printf '%s|' \\\"$0\\\" > args.txt\" "
                                   "\"a b;touch injected\"",
                                   "work");
  ASSERT_GT(process, 0);
  WaitUntilEnded(process);
  // pwd shows the child ran in the folder given as the third argument.
  EXPECT_EQ(ReadBytes("work/out.txt"), (folder / "work").string() + "\n");
  EXPECT_EQ(ReadBytes("work/args.txt"), "a b;touch injected|");
  EXPECT_FALSE(fs::exists("work/injected"));
  EXPECT_EQ(ProgramRunning(process), 0);
  // Process 0 is never reported as running.
  EXPECT_EQ(ProgramRunning(0), 0);
  // A missing program or a missing folder makes StartProgram give 0.
  EXPECT_EQ(StartProgram("/no/such/program", "", ""), 0);
  EXPECT_EQ(StartProgram("/bin/true", "", "no-such-folder"), 0);
}

TEST_F(ProgramsTest, RunningIsSeenUntilTheProgramEnds) {
  WriteBytes("gate", "");
  const int process = StartProgram("/bin/sh", "-c \"while [ -e gate ]; do sleep 0.01; done\"",
                                   folder.c_str(), 1);
  ASSERT_GT(process, 0);
  // The child loops while gate exists, so it is still running here; removing gate is what lets it
  // end.
  EXPECT_EQ(ProgramRunning(process), 1);
  fs::remove("gate");
  WaitUntilEnded(process);
  EXPECT_EQ(ProgramRunning(process), 0);
}

// DocumentTest puts a script named xdg-open at the front of PATH that writes its arguments to
// opened.txt, so the test can see what the opener received; TearDown puts the old PATH back.
class DocumentTest : public ProgramsTest {
 protected:
  std::string path;
  void SetUp() override {
    ProgramsTest::SetUp();
    path = std::getenv("PATH") ? std::getenv("PATH") : "";
    fs::create_directory("bin");
    WriteBytes("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + (folder / "opened.txt").string() +
                                   "\"\n");
    fs::permissions("bin/xdg-open", fs::perms::owner_all);
    setenv("PATH", ((folder / "bin").string() + ":" + path).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", path.c_str(), 1);
    ProgramsTest::TearDown();
  }
};

TEST_F(DocumentTest, DocumentsGoToTheOpenerAndProgramsRunThemselves) {
  WriteBytes("notes.txt", "n");
  // A document reaches xdg-open with its name as the only argument; the argument text does not
  // pass through.
  EXPECT_EQ(OpenDocument("notes.txt", "ignored", "", 1), 1);
  EXPECT_EQ(ReadBytes("opened.txt"), "notes.txt|");

  WriteBytes("tool.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > tool-args.txt\n");
  fs::permissions("tool.sh", fs::perms::owner_all);
  // An executable runs itself with the argument text split at spaces and the quoted part kept
  // together.
  EXPECT_EQ(OpenDocument((folder / "tool.sh").c_str(), "one \"two three\"", folder.c_str(), 1), 1);
  EXPECT_EQ(ReadBytes("tool-args.txt"), "one|two three|");
  EXPECT_EQ(OpenDocument("", "", ""), 0);
}

// The second process is Python, reading and writing the block as a file under /dev/shm.
TEST_F(ProgramsTest, SharedBlocksAreSeenByASecondProcess) {
  const std::string name = "vanta-test-" + std::to_string(getpid());
  const std::string object = "/dev/shm/" + name;
  // Before anything is written, a name reads as 0 and as an empty text.
  EXPECT_EQ(ReadSharedValue(name.c_str()), 0);
  EXPECT_EQ(Take(ReadSharedText(nullptr, name.c_str())), "");
  WriteSharedValue(name.c_str(), -123456);
  WriteSharedText(name.c_str(), "hello there");
  // The peer still sees "hello there", so text of 1001 characters leaves the block unchanged.
  WriteSharedText(name.c_str(), std::string(1001, 'x').c_str());  // too long: ignored
  // The peer reads the value and the text's length as two little-endian ints and the text from
  // byte 8, then writes 777, a length of 1016 and 1016 y bytes, filling 8 + 1016 = 1024 bytes.
  const std::string script =
      "import struct,sys\n"
      "b=open(sys.argv[1],'r+b')\n"
      "d=b.read(1024)\n"
      "v,n=struct.unpack_from('<ii',d)\n"
      "open(sys.argv[2],'w').write('%d %d %s' % (v,n,d[8:8+n].decode()))\n"
      "b.seek(0); b.write(struct.pack('<ii',777,1016)+b'y'*1016)\n";
  WriteBytes("peer.py", script);
  const int peer = StartProgram("python3", ("peer.py " + object + " seen.txt").c_str(), "");
  ASSERT_GT(peer, 0);
  WaitUntilEnded(peer);
  EXPECT_EQ(ReadBytes("seen.txt"), "-123456 11 hello there");
  // A name with the "Local\\" prefix reaches the same block as the bare name.
  EXPECT_EQ(ReadSharedValue(("Local\\" + name).c_str()), 777);
  // The peer left no terminator: the text stops at the block's end.
  EXPECT_EQ(Take(ReadSharedText(nullptr, name.c_str())), std::string(1016, 'y'));
  // The object lives at /dev/shm/<name>, so unlinking "/<name>" removes it and no block outlives
  // the test.
  shm_unlink(("/" + name).c_str());
}

}  // namespace
}  // namespace vanta::test
