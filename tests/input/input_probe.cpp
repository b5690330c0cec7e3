// A program for tests from outside: it opens the engine in a real window and writes what the
// input commands answer to standard output, one line whenever an answer changes.
//   input_probe watch            keys down, typed text, mouse position, buttons and wheel
//   input_probe clipboard TEXT   puts TEXT on the clipboard; on the R key prints the clipboard
//   input_probe registry-write   writes a DWORD and a string
//   input_probe registry-read    prints them
// Escape ends the window modes.
#include <vanta/vanta.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kScanCodeR = 19;
constexpr char kKey[] = "Software\\Vanta\\Probe";

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void SayWhenChanged(std::string& last, const std::string& now) {
  if (now != last) Say(now);
  last = now;
}

std::string KeysDown() {
  std::string keys = "keys";
  for (int code = 0; code < 256; ++code)
    if (vanta::KeyState(code)) keys += " " + std::to_string(code);
  return keys;
}

void Watch() {
  std::string keys, text, mouse, click, wheel;
  char* typed = nullptr;
  vanta::PositionMouse(200, 150);
  Say("ready");
  while (vanta::ProcessMessages() == 0) {
    SayWhenChanged(keys, KeysDown());
    typed = vanta::GetEntryBuffer(typed);
    SayWhenChanged(text, std::string("text ") + (typed ? typed : ""));
    SayWhenChanged(mouse, "mouse " + std::to_string(vanta::GetMouseX()) + " " +
                              std::to_string(vanta::GetMouseY()));
    SayWhenChanged(click, "click " + std::to_string(vanta::MouseClick()));
    SayWhenChanged(wheel, "wheel " + std::to_string(vanta::MouseZ()));
  }
}

void Clipboard(const char* text) {
  vanta::WriteToClipboard(text);
  Say("written");
  char* read = nullptr;
  while (vanta::ProcessMessages() == 0) {
    if (!vanta::KeyState(kScanCodeR)) continue;
    read = vanta::GetClipboard(read);
    Say(std::string("clipboard ") + (read ? read : "(none)"));
    while (vanta::KeyState(kScanCodeR) && vanta::ProcessMessages() == 0) {
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "registry-write") {
    vanta::WriteRegistryDword(kKey, "Runs", 1234567);
    vanta::WriteRegistryString(kKey, "Name", "second run reads this");
    return 0;
  }
  if (mode == "registry-read") {
    char* text = vanta::ReadRegistryString(nullptr, kKey, "Name");
    Say("dword " + std::to_string(vanta::ReadRegistryDword(kKey, "Runs")));
    Say(std::string("string ") + text);
    return 0;
  }
  std::int32_t slot = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&slot);
  if (vanta::OpenEngine(1, 640, 480, 32, nullptr, "Input probe") != 0) return 2;
  vanta::SetSyncRate(60);
  if (mode == "watch")
    Watch();
  else if (mode == "clipboard" && argc > 2)
    Clipboard(argv[2]);
  else
    return 2;
  return slot == 0 ? 0 : 3;
}
