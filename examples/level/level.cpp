// A walk through an OpenArena level: the level named on the command line (or oa_dm4) out of the
// archive named there (or Debian's maps package), drawn with its textures and lightmaps. The
// arrow keys walk, the mouse looks around, walls and floors stop you and you slide along them;
// you fall until you stand on something. Escape quits.
//   level [archive.pk3 [level name]]
#include <vanta/vanta.h>

#include <algorithm>
#include <cstdio>

constexpr const char* DefaultArchive = "/usr/share/games/openarena/baseoa/pak1-maps.pk3";
constexpr float Fall = 0.06f;  // engine units a frame

int main(int argc, char** argv) {
  const char* archive = argc > 1 ? argv[1] : DefaultArchive;
  const char* level = argc > 2 ? argv[2] : "oa_dm4";
  int error = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&error);
  vanta::OpenEngine(1, 640, 480, 32, nullptr, "Level");
  vanta::AutoCameraOff();
  vanta::LoadWorld(archive, level);
  if (!vanta::WorldLoaded()) {
    std::fprintf(stderr, "no level %s in %s: give an OpenArena .pk3 and a level name\n", level, archive);
    return 1;
  }
  vanta::SetCameraRange(0.05f, 300);
  vanta::CameraBackdropColour(0xFF202830);
  vanta::PositionCamera(vanta::WorldStartX(), vanta::WorldStartY() + 0.3f, vanta::WorldStartZ());
  vanta::RotateCamera(0, vanta::WorldStartAngle(), 0);
  // A player-sized ellipsoid whose centre lies half a unit below the eye.
  vanta::SetCameraCollisionEllipsoid(1, 0, 0.45f, 0.8f, 0.45f);
  vanta::SetCollisionHeightOffset(1, 0.5f);
  vanta::HideMouse();
  vanta::DisableEscapeKey();  // Escape ends the loop below, so the program ends normally
  while (!vanta::EscapeKey()) {
    vanta::ControlCameraUsingArrowKeys(0.15f, 2);
    vanta::YRotateCamera(vanta::CameraAngleY() + static_cast<float>(vanta::MouseMoveX()) * 0.2f);
    const float pitch = vanta::CameraAngleX() + static_cast<float>(vanta::MouseMoveY()) * 0.2f;
    vanta::XRotateCamera(std::clamp(pitch > 180 ? pitch - 360 : pitch, -80.0f, 80.0f));
    vanta::PositionCamera(vanta::CameraPositionX(), vanta::CameraPositionY() - Fall, vanta::CameraPositionZ());
    if (vanta::ProcessMessages() == 1) break;
  }
  return error;
}
