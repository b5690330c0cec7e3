// A first program: a window with a picture and a line of text, a sound, and a key to end it.
#include <vanta/vanta.h>

int main() {
  int error = 0;
  vanta::WireModules();         // connect the engine's modules
  vanta::SetErrorSlot(&error);  // a failing command leaves its error number here
  vanta::OpenEngine(1, 640, 480, 32, nullptr, "First program");

  vanta::LoadImage("snow.jpg", 1);  // found in media/ beside the program
  vanta::PasteImage(1, 0, 0);
  vanta::SetInk(0xFFFFFF00, 0xFF000000);  // yellow text
  vanta::TextAt(20, 20, "Hello from Vanta. Press a key.");

  vanta::LoadSound("ding.wav", 1);
  vanta::PlaySound(1);
  vanta::WaitKey();  // shows each frame until a key goes down
  return error;
}
