// A program that ends with everything still running: a looping sound, streaming music, a
// recording, a joystick and an FTP connection. It never closes the engine.
//   ending_program return|exit <wav file> [<ftp address> <user> <password>]
// "return" returns 3 from main, "exit" calls exit(4) from a nested call: the process must end
// with exactly that status.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/input/virtual_pad.h"
#include "vanta/vanta.h"

namespace {

[[noreturn]] void EndFromDeepInside() { std::exit(4); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 6) {
    std::fprintf(stderr, "usage: %s return|exit <wav> [<ftp address> <user> <password>]\n",
                 argv[0]);
    return 2;
  }
  const std::string ending = argv[1];
  const char* wave = argv[2];

  // The engine opens the first controller it finds; a virtual one stands in for a real pad,
  // attached for the whole run.
  new vanta::test::VirtualPad("Ending Program Pad");
  std::int32_t error = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&error);
  if (vanta::OpenEngine(0, 320, 240, 32, nullptr, "") != 0) return 10;

  vanta::LoadSound(wave, 1);
  vanta::LoopSound(1);
  vanta::LoadMusic(wave, 1);
  vanta::LoopMusic(1);
  vanta::RecordSound(2, 60000);
  if (argc == 6 && vanta::FtpConnect(argv[3], argv[4], argv[5]) != 1) return 11;
  vanta::WaitMilliseconds(200);  // the streams and the recording run for a while
  std::printf("running: sound %d, music %d, error %d\n", vanta::SoundIsPlaying(1),
              vanta::MusicIsPlaying(1), error);
  std::fflush(stdout);

  if (ending == "exit") EndFromDeepInside();
  return 3;
}
