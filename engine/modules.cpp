// The composition root: the one place that knows every built-in module. WireModules clears the
// core record and the entry table, lets each module store its entries (and its services) in
// them, then looks up the extension libraries. A new module is added here and nowhere else; the
// core knows no module.
#include "engine/bitmap/module.h"
#include "engine/camera/module.h"
#include "engine/camera/services.h"
#include "engine/collision/camera_source.h"
#include "engine/collision/module.h"
#include "engine/core/module_table.h"
#include "engine/display/module.h"
#include "engine/draw2d/module.h"
#include "engine/file/module.h"
#include "engine/image/module.h"
#include "engine/input/module.h"
#include "engine/light/module.h"
#include "engine/matrix/module.h"
#include "engine/memory/module.h"
#include "engine/multiplayer/module.h"
#include "engine/music/module.h"
#include "engine/particles/module.h"
#include "engine/object3d/module.h"
#include "engine/shared/media_data.h"
#include "engine/sound/module.h"
#include "engine/sprite/module.h"
#include "engine/system/module.h"
#include "engine/text/module.h"
#include "engine/vectors/module.h"
#include "engine/world/module.h"

namespace vanta {

namespace {

// Collision moves cameras and picks through the current one.
void ConnectCamerasToCollision() {
  collision::ConnectCameras({
      camera::CameraExists,
      [](std::int32_t id) { return camera::CameraById(id).position; },
      camera::PlaceCamera,
      [] {
        const camera::DrawnCamera c = camera::CameraById(camera::CurrentCamera());
        return collision::CameraView{c.projection, c.view, c.position, c.viewport};
      },
  });
}

}  // namespace

int WireModules() {
  core::BeginWiring();
  core::ModuleTable& table = core::Modules();
  media::Services() = media::DataServices{};
  display::Wire(table);
  input::Wire(table);
  draw2d::Wire(table);
  bitmap::Wire(table);
  vectors::Wire(table);
  sound::Wire(table);
  music::Wire(table);
  image::Wire(table);
  sprite::Wire(table);  // after the image module, whose pasting it connects
  text::Wire(table);
  file::Wire(table);
  memory::Wire(table);
  multiplayer::Wire(table);
  system::Wire(table);
  camera::Wire(table);
  light::Wire(table);
  object3d::Wire(table);
  collision::Wire(table);
  ConnectCamerasToCollision();
  matrix::Wire(table);
  particles::Wire(table);
  world::Wire(table);
  core::WireExtensions();
  return 1;
}

}  // namespace vanta
