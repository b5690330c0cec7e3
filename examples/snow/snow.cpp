// A snowy valley: a textured hilly terrain, snow falling over it, a fountain of glowing sparks,
// and a camera that walks on the ground under the arrow keys. Escape quits.
#include <vanta/vanta.h>

#include <cmath>

constexpr float Size = 200;  // the terrain's width and depth
constexpr int Tiles = 32;
constexpr float EyeHeight = 6;

float Hill(float x, float z) { return 6 * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 6; }

// Paints `colour` speckled with `speckle` and takes it as image `id`.
void MakeSpeckled(int id, vanta::Colour colour, vanta::Colour speckle, int size) {
  vanta::SetInk(colour, 0);
  vanta::DrawBox(0, 0, size, size);
  vanta::SetInk(speckle, 0);
  for (int n = 0; n < size * size / 16; ++n) {
    const int x = (n * 37) % size, y = (n * 53 + n / size) % size;
    vanta::DrawBox(x, y, x + 2, y + 2);
  }
  vanta::GetImage(id, 0, 0, size, size);
}

void MakeTerrain() {
  vanta::CreateMatrix(1, Size, Size, Tiles, Tiles);
  const float cell = Size / Tiles;
  for (int z = 0; z <= Tiles; ++z)
    for (int x = 0; x <= Tiles; ++x) {
      const float wx = x * cell, wz = z * cell;
      vanta::SetMatrixHeight(1, x, z, Hill(wx, wz));
      // The normal from the slopes either side.
      const float dx = Hill(wx + 1, wz) - Hill(wx - 1, wz), dz = Hill(wx, wz + 1) - Hill(wx, wz - 1);
      const float length = std::sqrt(dx * dx + 4 + dz * dz);
      vanta::SetMatrixNormal(1, x, z, -dx / length, 2 / length, -dz / length);
    }
  vanta::SetMatrixTexture(1, 1, 1, 1);  // sends the heights and normals too
}

int main() {
  int error = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&error);
  vanta::OpenEngine(1, 640, 480, 32, nullptr, "Snow");

  MakeSpeckled(1, 0xFFDDE4EE, 0xFF8898A8, 64);  // snowy ground
  MakeSpeckled(2, 0xFFFFFFFF, 0xFFFFFFFF, 8);   // a flake
  MakeSpeckled(3, 0xFFFFC060, 0xFFFF8020, 8);   // a spark
  vanta::AutoCameraOff();
  MakeTerrain();

  // Flakes start 35 units up and melt at 0, hidden where the hills rise above that.
  vanta::CreateSnowParticles(1, 2, 5000, Size / 2, 20, Size / 2, Size, 60, Size);
  vanta::CreateParticles(2, 3, 256, 3.0f);
  vanta::PositionParticles(2, 100, vanta::GetGroundHeight(1, 100, 130), 130);
  vanta::SetParticleColor(2, 255, 180, 60);
  vanta::SetParticleEmissionCount(2, 8);

  vanta::CameraBackdropColour(0xFF303848);
  vanta::PositionCamera(100, vanta::GetGroundHeight(1, 100, 80) + EyeHeight, 80);
  vanta::PointCamera(100, vanta::GetGroundHeight(1, 100, 130) + 3, 130);
  vanta::DisableEscapeKey();  // Escape ends the loop below, so the program ends normally
  while (!vanta::EscapeKey()) {
    vanta::ControlCameraUsingArrowKeys(0.5f, 2);
    const float x = vanta::CameraPositionX(), z = vanta::CameraPositionZ();
    vanta::PositionCamera(x, vanta::GetGroundHeight(1, x, z) + EyeHeight, z);
    if (vanta::ProcessMessages() == 1) break;
  }
  return error;
}
