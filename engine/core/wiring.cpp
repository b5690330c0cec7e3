// WireModules: clear the core record and fill the module entry table.
#include "engine/bitmap/module.h"
#include "engine/core/core_state.h"
#include "engine/core/module_table.h"
#include "engine/display/module.h"
#include "engine/draw2d/module.h"
#include "engine/file/module.h"
#include "engine/image/module.h"
#include "engine/input/module.h"
#include "engine/memory/module.h"
#include "engine/music/module.h"
#include "engine/shared/media_data.h"
#include "engine/sound/module.h"
#include "engine/sprite/module.h"
#include "engine/system/module.h"
#include "engine/text/module.h"
#include "engine/vectors/module.h"

namespace vanta {

namespace {

void ClearCoreData() {
  CoreData& d = core::Data();
  const CoreData::ModuleLibraries libraries = d.Libraries;
  d = CoreData{};
  d.Libraries = libraries;
  d.InkColour = 0xFFFFFFFFu;
  d.PaperColour = 0;
  d.MouseVisible = 1;
  d.EscapeEnabled = 1;
  d.RenderPassCount = 1;
  d.RenderPassIndex = 0;
  d.Camera.currentCamera = -1;
}

}  // namespace

int WireModules() {
  ClearCoreData();
  core::ModuleTable& table = core::Modules();
  table = core::ModuleTable{};
  media::Services() = media::DataServices{};
  // Built-in modules store their entries here as they join the engine.
  display::Wire(table);
  input::Wire(table);
  draw2d::Wire(table);
  bitmap::Wire(table);
  vectors::Wire(table);
  sound::Wire(table);
  music::Wire(table);
  image::Wire(table);
  sprite::Wire(table);
  text::Wire(table);
  file::Wire(table);
  memory::Wire(table);
  system::Wire(table);

  const CoreData::ModuleLibraries& libraries = core::Data().Libraries;
  core::LookUpExtension(libraries.ExtensionA, 4, false, table[ModuleId::ExtensionA]);
  core::LookUpExtension(libraries.ExtensionB, 4, false, table[ModuleId::ExtensionB]);
  core::LookUpExtension(libraries.ExtensionC, 1, false, table[ModuleId::ExtensionC]);
  core::LookUpExtension(libraries.ExtensionD, 3, true, table[ModuleId::ExtensionD]);
  core::LookUpWorldCompiler(libraries.WorldCompiler, table.worldCompiler);
  return 1;
}

}  // namespace vanta
