// The demo's drawing routine.
#include <vanta/vanta.h>

#include "quillet.h"

namespace quillet {

int DrawDemo() {
  vanta::SetWindowTitle("Quillet");
  return vanta::WaitKey();
}

}  // namespace quillet
