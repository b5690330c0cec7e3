// Placing, turning and moving cameras, arrow-key driving and following.
#include <algorithm>
#include <cmath>

#include "engine/camera/commands.h"
#include "vanta/camera.h"
#include "vanta/input.h"

namespace vanta {

using namespace camera;

namespace {

// A turn about one of the camera's own axes, accumulated onto its free-flight matrix (taken from
// its current view when it was not in free flight, so the camera does not jump).
void Turn(int id, const maths::Matrix& rotation) {
  // ChangeCamera's rebuild then forms the view from freeFlightMatrix plus position; multiplying on
  // the right applies the turn after the existing orientation, in the camera's own frame.
  ChangeCamera(id, [&](CameraRecord& c) {
    // StartFreeFlight copies the current angle-based view first, so the first turn continues from
    // where the camera already faces.
    if (!c.freeFlight) StartFreeFlight(c);
    c.freeFlightMatrix = maths::Multiply(c.freeFlightMatrix, rotation);
  });
}

void Move(int id, float distance, Vector3 CameraRecord::*axis) {
  // The axis is right, up or look as RebuildView last set them, so moving follows the camera's
  // orientation; left and down pass a negated distance along right and up.
  ChangeCamera(id, [&](CameraRecord& c) { c.position = c.position + c.*axis * distance; });
}

}  // namespace

void PositionCamera(int id, float x, float y, float z) {
  ChangeCamera(id, [&](CameraRecord& c) { c.position = {x, y, z}; });
}
void PositionCamera(float x, float y, float z) { PositionCamera(Current(), x, y, z); }

void RotateCamera(int id, float x, float y, float z) {
  ChangeCamera(id, [&](CameraRecord& c) {
    c.angleX = x;
    c.angleY = y;
    c.angleZ = z;
    // Setting angles leaves free flight, so the angles rather than freeFlightMatrix drive the next
    // rebuild, and earlier turns are dropped.
    c.freeFlight = false;
  });
}
void RotateCamera(float x, float y, float z) { RotateCamera(Current(), x, y, z); }

void XRotateCamera(int id, float angle) {
  ChangeCamera(id, [&](CameraRecord& c) {
    c.angleX = angle;
    c.freeFlight = false;
  });
}
void XRotateCamera(float angle) { XRotateCamera(Current(), angle); }
void YRotateCamera(int id, float angle) {
  ChangeCamera(id, [&](CameraRecord& c) {
    c.angleY = angle;
    c.freeFlight = false;
  });
}
void YRotateCamera(float angle) { YRotateCamera(Current(), angle); }
void ZRotateCamera(int id, float angle) {
  ChangeCamera(id, [&](CameraRecord& c) {
    c.angleZ = angle;
    c.freeFlight = false;
  });
}
void ZRotateCamera(float angle) { ZRotateCamera(Current(), angle); }

// PointAt turns the camera to face the point from where it stands; the camera's position is not
// changed.
void PointCamera(int id, float x, float y, float z) {
  ChangeCamera(id, [&](CameraRecord& c) { PointAt(c, {x, y, z}); });
}
void PointCamera(float x, float y, float z) { PointCamera(Current(), x, y, z); }

void SetCameraRotationXYZ(int id) {
  // The order matters only outside free flight, where EulerRotation composes X, Y, Z or Z, Y, X.
  ChangeCamera(id, [](CameraRecord& c) { c.orderXYZ = true; });
}
void SetCameraRotationZYX(int id) {
  ChangeCamera(id, [](CameraRecord& c) { c.orderXYZ = false; });
}

void MoveCamera(int id, float distance) { Move(id, distance, &CameraRecord::look); }
void MoveCamera(float distance) { MoveCamera(Current(), distance); }
void MoveCameraUp(int id, float distance) { Move(id, distance, &CameraRecord::up); }
void MoveCameraUp(float distance) { MoveCameraUp(Current(), distance); }
void MoveCameraDown(int id, float distance) { Move(id, -distance, &CameraRecord::up); }
void MoveCameraDown(float distance) { MoveCameraDown(Current(), distance); }
void MoveCameraLeft(int id, float distance) { Move(id, -distance, &CameraRecord::right); }
void MoveCameraLeft(float distance) { MoveCameraLeft(Current(), distance); }
void MoveCameraRight(int id, float distance) { Move(id, distance, &CameraRecord::right); }
void MoveCameraRight(float distance) { MoveCameraRight(Current(), distance); }

// Turning left brings what lay ahead to the right of the view: a turn of the view about +y.
void TurnCameraLeft(int id, float angle) { Turn(id, maths::RotationY(maths::Radians(angle))); }
void TurnCameraLeft(float angle) { TurnCameraLeft(Current(), angle); }
// Right turns reuse the left turn with a negated angle; the overloads without a number do the same
// on the current camera.
void TurnCameraRight(int id, float angle) { TurnCameraLeft(id, -angle); }
void TurnCameraRight(float angle) { TurnCameraLeft(Current(), -angle); }
void PitchCameraUp(int id, float angle) { Turn(id, maths::RotationX(maths::Radians(angle))); }
void PitchCameraUp(float angle) { PitchCameraUp(Current(), angle); }
void PitchCameraDown(int id, float angle) { PitchCameraUp(id, -angle); }
void PitchCameraDown(float angle) { PitchCameraUp(Current(), -angle); }
// Rolling left is a turn of minus the angle about the view's z axis.
void RollCameraLeft(int id, float angle) { Turn(id, maths::RotationZ(maths::Radians(-angle))); }
void RollCameraLeft(float angle) { RollCameraLeft(Current(), angle); }
void RollCameraRight(int id, float angle) { RollCameraLeft(id, -angle); }
void RollCameraRight(float angle) { RollCameraLeft(Current(), -angle); }

void ControlCameraUsingArrowKeys(int id, float move, float turn) {
  ChangeCamera(id, [&](CameraRecord& c) {
    // Movement uses look as of the previous rebuild, so a turn made in this call steers movement
    // only from the next call on.
    if (UpKey()) c.position = c.position + c.look * move;
    if (DownKey()) c.position = c.position - c.look * move;
    if (LeftKey()) c.angleY -= turn;
    if (RightKey()) c.angleY += turn;
    c.freeFlight = false;
    // Pitch and roll are zeroed, keeping the camera level and turning only about y.
    c.angleX = c.angleZ = 0;
  });
}
void ControlCameraUsingArrowKeys(float move, float turn) {
  ControlCameraUsingArrowKeys(Current(), move, turn);
}

void SetCameraToFollow(int id, float x, float y, float z, float angle, float distance,
                       float height, float smooth, int /*collision*/) {
  // A smoothing below 1 would overshoot the target (and 0 divide by zero).
  smooth = std::max(smooth, 1.0f);
  ChangeCamera(id, [&](CameraRecord& c) {
    const float a = maths::Radians(angle);
    // The goal sits `distance` behind the followed point along `angle` and `height` above it; with
    // angle 0 it is (x, y + height, z - distance).
    const Vector3 target{x - std::sin(a) * distance, y + height, z - std::cos(a) * distance};
    const float dx = target.x - c.position.x, dz = target.z - c.position.z;
    const float heading = std::atan2(dx, dz);
    // Each call covers 1/smooth of the horizontal gap along the heading to the goal, e.g. a
    // 10-unit gap with smooth 2 moves 5 units; height eases the same way.
    const float step = std::sqrt(dx * dx + dz * dz) / smooth;
    c.position = {c.position.x + std::sin(heading) * step,
                  c.position.y + (target.y - c.position.y) / smooth,
                  c.position.z + std::cos(heading) * step};
    const float desired = maths::Degrees(std::atan2(x - c.position.x, z - c.position.z));
    // remainder picks the shorter way round, e.g. desired 350 with angleY 10 gives -20 rather than
    // 340.
    const float difference = std::remainder(desired - c.angleY, 360.0f);  // -180 ... 180
    // Yaw eases by two thirds of that gap per call; in the example 10 - 13.33 = -3.33, wrapped to
    // 356.67.
    c.angleY = WrapAngle(c.angleY + difference / 1.5f);
    c.freeFlight = false;
  });
}
void SetCameraToFollow(float x, float y, float z, float angle, float distance, float height,
                       float smooth, int collision) {
  SetCameraToFollow(Current(), x, y, z, angle, distance, height, smooth, collision);
}

}  // namespace vanta
