// Letting go of a reference-counted device object a record holds, leaving the field null.
#pragma once

namespace vanta::shared {

template <typename Resource>
void ReleaseAndClear(Resource*& resource) {
  if (resource) resource->Release();
  resource = nullptr;
}

}  // namespace vanta::shared
