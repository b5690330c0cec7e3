// Levels: one static level at a time, loaded from a BSP file (versions 46 and 47) inside a ZIP
// archive (".pk3") together with the other archives of its folder, which supply textures and
// shader scripts. Level units are scaled by 0.029 into engine units, with the level's z axis
// (up) becoming the engine's y axis. The level is drawn in every camera's view before the
// objects: only the clusters the world camera can see, only what lies in the view, with
// lightmaps, curved surfaces and multi-pass shader stages.
//
// Collision: slots 1 … 24 each make a camera or an object move through the level as a sphere or
// ellipsoid that stops at walls and floors and slides along them. The position after each frame
// is remembered; early in the next frame the move from there to where the program put the
// camera or object is checked against the level, and the target is moved to where it can be.
//
// Errors: 7151 the archive cannot be opened (or its name does not end in ".pk3"), 7154 a slot
// outside 1 … 24. A level member that is missing or not a level of a known version leaves no
// level loaded, without an error; missing textures leave faces untextured.
#pragma once

namespace vanta {

// Archives and levels.
void AddWorldArchive(const char* archive);  // registers it and the ".pk3" archives beside it
void LoadWorld(const char* archive, const char* level);  // level: part of a .bsp member's name
void DeleteWorld();                   // unloads the level (archives and textures stay)
int WorldLoaded();                    // 1 while a level is loaded
void SetWorldCamera(int camera);      // camera whose position chooses what is visible (0)
// The level's first player start (engine units; the angle turns about y, in degrees, as camera
// and object rotations do); zeros when the level has none.
float WorldStartX();
float WorldStartY();
float WorldStartZ();
float WorldStartAngle();

// Collision slots.
void SetCameraCollisionSphere(int slot, int camera, float radius, int mode);  // mode 1: put back
void SetObjectCollisionSphere(int slot, int object, float radius, int mode);
void SetCameraCollisionEllipsoid(int slot, int camera, float rx, float ry, float rz);
void SetObjectCollisionEllipsoid(int slot, int object, float rx, float ry, float rz);
void DisableCollisionSlot(int slot);
void SetCollisionHeightOffset(int slot, float offset);  // eye height above the shape's centre
void ResolveCollisionNow(int slot);     // runs the slot's collision step at once
int CollisionSlotHit(int slot);         // 1 if it touched the level since the last call
float GetCollisionResponseX(int slot);  // the correction of the last step
float GetCollisionResponseY(int slot);
float GetCollisionResponseZ(int slot);

}  // namespace vanta
