// A 3D scene: a chequered floor, a few textured shapes, a point light circling over them, fog in
// the distance, and a camera driven by the arrow keys. Escape quits.
#include <vanta/vanta.h>

#include <cmath>

// Paints a chequer of two colours on the screen and takes it as image `id`.
void MakeChequer(int id, vanta::Colour a, vanta::Colour b) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      vanta::SetInk((x + y) % 2 ? a : b, 0);
      vanta::DrawBox(x * 8, y * 8, x * 8 + 8, y * 8 + 8);
    }
  vanta::GetImage(id, 0, 0, 64, 64);
}

int main() {
  int error = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&error);
  vanta::OpenEngine(1, 640, 480, 32, nullptr, "Scene");

  MakeChequer(1, 0xFF406030, 0xFF80A060);  // grass
  MakeChequer(2, 0xFFC04020, 0xFFE0C040);  // warm tiles

  vanta::MakeObjectPlaneUnrotated(1, 200, 200);  // the floor, facing up once turned
  vanta::XRotateObject(1, 90);
  vanta::TextureObject(1, 1);
  vanta::ScaleObjectTexture(1, 10, 10);

  vanta::MakeObjectBox(2, 10, 10, 10);
  vanta::PositionObject(2, -15, 5, 10);
  vanta::MakeObjectSphere(3, 12);
  vanta::PositionObject(3, 0, 6, 20);
  vanta::MakeObjectCone(4, 10);
  vanta::PositionObject(4, 15, 5, 10);
  for (int id = 2; id <= 4; ++id) vanta::TextureObject(id, 2);

  vanta::MakeLight(1);  // a warm light circling over the shapes
  vanta::ColourLight(1, 255, 220, 160);
  vanta::SetLightRange(1, 80);
  vanta::SetAmbientLight(30);
  vanta::FogColour(150, 170, 200);
  vanta::FogRange(40, 160);
  vanta::FogOn();
  vanta::CameraBackdropColour(0xFF96AAC8);

  vanta::PositionCamera(0, 12, -40);
  vanta::PointCamera(0, 4, 10);
  vanta::DisableEscapeKey();  // Escape ends the loop below, so the program ends normally
  float angle = 0;
  while (!vanta::EscapeKey()) {
    angle += 0.02f;
    vanta::PositionLight(1, std::sin(angle) * 25, 20, 15 + std::cos(angle) * 25);
    vanta::ControlCameraUsingArrowKeys(0.5f, 2);
    if (vanta::ProcessMessages() == 1) break;
  }
  return error;
}
