// Programs that return from main, or call exit, with the engine open and everything running end
// with their own status, on the null audio device, on OpenAL's own choice and with no device at
// all, and print nothing on standard error but the engine's one notice that sound is off.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/ftp/ftp_server_fixture.h"

extern char** environ;

namespace vanta::test {
namespace {

constexpr char SoundOffNotice[] = "Vanta: sound is off: no audio device\n";

struct Ended {
  int status = -1;  // the exit status; -1 when killed by a signal or still running
  std::string out, err;
};

class EndingTest : public FtpServerTest {
 protected:
  void SetUp() override {
    FtpServerTest::SetUp();
    wave_ = Sox("-n -r 22050 -c 1 -b 16", "tone.wav", "synth 2 sine 440 vol 0.5");
    // What the disk capture driver hands the recorder.
    microphone_ = Sox("-n -r 22050 -c 1 -b 16 -e signed -t raw", "input.raw",
                      "synth 5 sine 300 vol 0.5");
  }

  std::string Sox(const std::string& format, const std::string& name, const std::string& effect) {
    const std::string path = (local_ / name).string();
    const std::string command = "sox -q " + format + " '" + path + "' " + effect;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
  }

  // Runs the program with ALSOFT_DRIVERS set to `drivers` (unset when empty), killing it after
  // 60 seconds.
  Ended Run(const std::string& ending, const std::optional<std::string>& drivers) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("ALSOFT_DRIVERS=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
        environment.push_back(entry);
    }
    if (drivers) environment.push_back("ALSOFT_DRIVERS=" + *drivers);
    environment.push_back("SDL_AUDIODRIVER=disk");
    environment.push_back("SDL_DISKAUDIOFILEIN=" + microphone_);
    environment.push_back("SDL_DISKAUDIOFILE=" + (local_ / "output.raw").string());

    const std::string out = (local_ / "out.txt").string(), err = (local_ / "err.txt").string();
    std::vector<std::string> arguments = {VANTA_ENDING_PROGRAM, ending, wave_, Address(),
                                          FtpUser, FtpPassword};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, VANTA_ENDING_PROGRAM, &files, nullptr,
                                    Pointers(arguments).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    Ended ended;
    if (spawned != 0) return ended;

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the program did not end within 60 s";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ADD_FAILURE() << "ended by signal " << WTERMSIG(status);
    ended.out = ReadFile(out);
    ended.err = WithoutDiskDriverWarning(ReadFile(err));
    return ended;
  }

  // SDL's disk driver, which stands in for a microphone here, warns that it is in use.
  static std::string WithoutDiskDriverWarning(const std::string& text) {
    std::istringstream lines(text);
    std::string kept, line;
    while (std::getline(lines, line))
      if (line.rfind("CRITICAL: ", 0) != 0) kept += line + "\n";
    return kept;
  }

  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  std::string wave_, microphone_;
};

TEST_F(EndingTest, EndsWithItsOwnStatusOnEveryAudioDevice) {
  struct Case {
    const char* name;
    std::optional<std::string> drivers;
    bool soundOn;  // false: off; unset: whichever this machine gives
  };
  const Case cases[] = {
      {"null device", "null", true},
      {"no device", "no-such-driver", false},
  };
  for (const Case& c : cases) {
    for (const auto& [ending, expected] : {std::pair{"return", 3}, std::pair{"exit", 4}}) {
      SCOPED_TRACE(std::string(c.name) + ", " + ending);
      const Ended ended = Run(ending, c.drivers);
      EXPECT_EQ(ended.status, expected) << ended.err;
      const std::string playing = c.soundOn ? "sound 1, music 1" : "sound 0, music 0";
      EXPECT_NE(ended.out.find("running: " + playing), std::string::npos) << ended.out;
      EXPECT_EQ(ended.err, c.soundOn ? "" : SoundOffNotice);
    }
  }
}

// With the library's own choice the sound may be on or off, depending on the machine; either
// way no audio library writes to standard error.
TEST_F(EndingTest, EndsQuietlyWithTheDefaultAudioDevice) {
  for (const auto& [ending, expected] : {std::pair{"return", 3}, std::pair{"exit", 4}}) {
    SCOPED_TRACE(ending);
    const Ended ended = Run(ending, std::nullopt);
    EXPECT_EQ(ended.status, expected) << ended.err;
    const bool soundOn = ended.out.find("running: sound 1") != std::string::npos;
    EXPECT_EQ(ended.err, soundOn ? "" : SoundOffNotice);
  }
}

}  // namespace
}  // namespace vanta::test
