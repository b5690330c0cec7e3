// Reference counting shared by every resource.
#include "platform/gpu/gpu.h"

namespace vanta::gpu {

std::uint32_t Resource::AddRef() { return ++references_; }

std::uint32_t Resource::Release() {
  if (--references_ > 0) return references_;
  delete this;
  return 0;
}

}  // namespace vanta::gpu
