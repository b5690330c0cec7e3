// The demo's drawing routine: the window's title, the winter picture, and a black line figure
// on a white panel over it; then a wait for a key. Each part of the figure sets its ink afresh.
#include <vanta/vanta.h>

#include "quillet.h"

namespace quillet {

namespace {

vanta::Colour Black() { return vanta::MakeRgb(0, 0, 0); }
vanta::Colour White() { return vanta::MakeRgb(255, 255, 255); }

void DrawBody() {
  vanta::SetInk(Black(), White());
  vanta::DrawCircle(319, 339, 60);
}

void DrawChest() {
  vanta::SetInk(Black(), White());
  vanta::DrawCircle(319, 240, 40);
}

void DrawArms() {
  vanta::SetInk(Black(), White());
  vanta::DrawLine(240, 240, 280, 240);
  vanta::DrawLine(220, 200, 240, 240);
  vanta::DrawLine(200, 200, 220, 200);
  vanta::DrawLine(220, 180, 220, 200);
  vanta::DrawLine(360, 230, 400, 210);
  vanta::DrawLine(400, 210, 410, 190);
  vanta::DrawLine(400, 210, 420, 210);
}

void DrawHead() {
  vanta::SetInk(Black(), White());
  vanta::DrawCircle(319, 175, 25);
  vanta::DrawLine(310, 192, 330, 192);
  vanta::DrawCircle(310, 175, 5);
  vanta::DrawCircle(330, 175, 5);
  vanta::DrawCircle(320, 185, 3);
}

void DrawHat() {
  vanta::SetInk(Black(), White());
  vanta::DrawBox(275, 145, 365, 160);
  vanta::DrawBox(300, 115, 340, 160);
}

}  // namespace

int DrawDemo() {
  vanta::SetWindowTitle("Quillet");
  vanta::LoadImage("snow.jpg", 1);
  vanta::PasteImage(1, 0, 0, 0);
  vanta::SetInk(White(), White());
  vanta::DrawBox(190, 100, 435, 410);
  DrawBody();
  DrawChest();
  DrawArms();
  DrawHead();
  DrawHat();
  return vanta::WaitKey();
}

}  // namespace quillet
