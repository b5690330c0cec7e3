// The text module: fonts drawn into a glyph atlas, text drawn and measured with it on the
// current render target, the font list, and the string commands of the runtime.
//
// It owns the font settings, the atlas (texture, glyph boxes and the font), a dynamic vertex
// buffer and two state blocks. Settings start as a 12-point "fixedsys", white, transparent; a
// device reset recreates everything from those initial settings. Drawing is in drawing.cpp, the
// atlas in atlas.cpp, settings in settings_commands.cpp, strings in the *_texts.cpp files.
#include "engine/text/module.h"

#include "engine/core/errors.h"
#include "engine/text/device_objects.h"
#include "engine/text/text_state.h"
#include "vanta/text.h"

namespace vanta::text {

namespace {

void Constructor() {
  TextState& s = State();
  ReleaseDeviceObjects(s);
  CoreData* core = s.core;
  s = TextState{};
  s.core = core;
  // The text position starts as all zeros.
  s.positionMatrix = gpu::Matrix{};
  for (auto& row : s.positionMatrix.m)
    for (float& value : row) value = 0.0f;
}

void Destructor() {
  TextState& s = State();
  ReleaseDeviceObjects(s);
  s.tokenText.clear();
  s.tokenPosition = 0;
}

void PassCoreData(CoreData* data) {
  TextState& s = State();
  s.core = data;
  Rebuild(s);
}

void RefreshD3D(int mode) {
  if (mode == 0) {
    Destructor();
    return;
  }
  CoreData* core = State().core;
  Constructor();
  PassCoreData(core);
}

}  // namespace

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Text];
  e.Constructor0 = Constructor;
  e.Destructor = Destructor;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = RefreshD3D;
  table.frame.SetTextFont = [](const char* face, int characterSet) {
    vanta::SetTextFont(face, characterSet);
  };
}

}  // namespace vanta::text
