// Deleting objects, instancing them and testing for them.
#include "engine/object3d/object_state.h"
#include "engine/object3d/transform.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

void DeleteObject(int id) {
  if (FindObject(id, Instances::Accepted)) RemoveObject(id);
}

void DeleteObjects(int first, int last) {
  if (first == 0 || last == 0 || first > last) return;
  std::vector<std::int32_t> doomed;
  for (std::int32_t id : State().objects.live)
    if (id >= first && id <= last) doomed.push_back(id);
  // Deleting a source takes its instances along, so some may be gone already.
  for (std::int32_t id : doomed) RemoveObject(id);
}

void InstanceObject(int newId, int sourceId) {
  if (!CheckFreeId(newId)) return;
  Object3D* source = FindObject(sourceId);
  if (!source) return;
  auto instance = std::make_unique<Object3D>();
  Object3D& i = *instance;
  i.instanceSource = source;
  i.instanceLimbMask.assign(source->frameList.size(), 255);
  i.boxMin = source->boxMin;
  i.boxMax = source->boxMax;
  i.boxCentre = source->boxCentre;
  i.baseSize = source->baseSize;
  i.size = source->size;
  i.baseRadius = source->baseRadius;
  i.radius = source->radius;
  i.collisionOn = source->collisionOn;
  i.collisionShape = source->collisionShape;
  i.axisAligned = source->axisAligned;
  i.userBox = source->userBox;
  i.boxSlide = source->boxSlide;
  i.lodDistance1 = source->lodDistance1;
  i.lodDistance2 = source->lodDistance2;
  i.lodActive = source->lodActive;
  i.hasPivot = source->hasPivot;
  i.pivotMatrix = source->pivotMatrix;
  ApplyScale(i);  // the instance starts at 100 percent, whatever its source's scale
  UpdateRotation(i);
  UpdateWorld(i);
  InsertObject(newId, std::move(instance));
}

int ObjectExist(int id) {
  if (!ValidId(id)) {
    RaiseError(error::ObjectNumberInvalid);
    return 0;
  }
  return ObjectAt(id) ? 1 : 0;
}

}  // namespace vanta
