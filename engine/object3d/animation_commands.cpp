// Playback state of objects: playing once or looping over a range of frames, stopping, speed,
// jumping to a frame (or blending to it) and the blending rate. The frames advance with the
// object renderer's update.
#include "engine/object3d/object_state.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

void Start(int id, bool looping, float start, float end) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object) return;
  object->startFrame = start;
  object->endFrame = end;
  object->frame = start;
  object->playing = true;
  object->looping = looping;
  object->animationDirty = true;
}

float TotalFrames(int id) {
  const Object3D* object = ObjectAt(id);
  return object ? object->Geometry().totalFrames : 0;
}

}  // namespace

void PlayObject(int id) { Start(id, false, 0, TotalFrames(id)); }
void PlayObject(int id, float start) { Start(id, false, start, TotalFrames(id)); }
void PlayObject(int id, float start, float end) { Start(id, false, start, end); }
void LoopObject(int id) { Start(id, true, 0, TotalFrames(id)); }
void LoopObject(int id, float start) { Start(id, true, start, TotalFrames(id)); }
void LoopObject(int id, float start, float end) { Start(id, true, start, end); }

void StopObject(int id) {
  if (Object3D* object = FindObject(id, Instances::Accepted)) object->playing = false;
}

void SetObjectSpeed(int id, float percent) {
  if (Object3D* object = FindObject(id, Instances::Accepted)) object->speed = percent / 100;
}

void SetObjectFrame(int id, float frame, int blend) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object) return;
  if (blend != 0 && object->interpolateStep < 1) {
    object->interpolating = true;
    object->interpolateFrom = object->frame;
    object->interpolateTo = frame;
    object->interpolateProgress = 0;
  } else {
    object->interpolating = false;
    object->frame = frame;
  }
  object->animationDirty = true;
}
void SetObjectFrame(int id, float frame) { SetObjectFrame(id, frame, 0); }

void SetObjectInterpolation(int id, float percent) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object) return;
  object->interpolateStep = percent / 100;
  if (object->interpolateStep >= 1) object->interpolating = false;
}

}  // namespace vanta
