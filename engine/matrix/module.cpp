// The matrix module: terrain grids of square cells numbered 1 ... 22 000 000, each with a
// height, normal and atlas tile per grid point, its own dynamic vertex buffer (four vertices a
// cell) and 16-bit indices, drawn with the objects in every camera's view.
//
// Grids hold device buffers: a device refresh lets every grid go, as a lost device would.
#include "engine/matrix/module.h"

#include "engine/core/errors.h"
#include "engine/matrix/draw.h"
#include "engine/matrix/grid.h"

namespace vanta::matrix {

namespace {

void Destruct() {
  for (auto& [id, grid] : State().grids) ReleaseGrid(*grid);
  State().grids.Clear();
}

void PassCoreData(CoreData* data) { State().core = data; }

void Refresh(int mode) {
  if (mode == 0) Destruct();
}

}  // namespace

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Matrix];
  e.Constructor1 = [](core::Handle) {};
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
  table.frame.MatrixEarlyPass = DrawEarlyPass;
  table.frame.MatrixLatePass = DrawLatePass;
}

}  // namespace vanta::matrix
