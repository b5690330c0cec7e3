// The core's part of WireModules: clearing the core record and the entry table before the
// modules store their entries, and looking up the extension libraries' entries after. Which
// modules there are is known only to the composition root (engine/modules.cpp).
#include "engine/core/core_state.h"
#include "engine/core/module_table.h"

namespace vanta::core {

void BeginWiring() {
  CoreData& d = Data();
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
  Modules() = ModuleTable{};
  State().wired = true;
}

void WireExtensions() {
  ModuleTable& table = Modules();
  const CoreData::ModuleLibraries& libraries = Data().Libraries;
  LookUpExtension(libraries.ExtensionA, 4, false, table[ModuleId::ExtensionA]);
  LookUpExtension(libraries.ExtensionB, 4, false, table[ModuleId::ExtensionB]);
  LookUpExtension(libraries.ExtensionC, 1, false, table[ModuleId::ExtensionC]);
  LookUpExtension(libraries.ExtensionD, 3, true, table[ModuleId::ExtensionD]);
  LookUpWorldCompiler(libraries.WorldCompiler, table.worldCompiler);
}

}  // namespace vanta::core
