// Object collision: each object has a collision shape (a sphere, its box, or its own triangles)
// that pair queries test against other objects, giving a hit vector that would push the first
// object back out. Objects put in the automatic collision step (and one camera) are moved out of
// whatever they touch once a frame. Segments and screen rays are tested against objects' real
// triangles in the world, with their placement, scale and limb poses.
//
// Errors: 7006 object number out of range, 7008 no such object (or an instance where one is not
// taken), 7201 camera number out of range, 7203 no such camera. A failing query answers 0 (limb
// queries -1).
#pragma once

namespace vanta {

// Shapes and switches. The box is the object's box times its scale; the sphere's radius is the
// object's size times the mean of its scales.
void SetObjectCollisionOn(int id);
void SetObjectCollisionOff(int id);      // also leaves the automatic step
void SetObjectCollisionToSpheres(int id);
void SetObjectCollisionToBoxes(int id);  // turning with the object
void SetObjectCollisionToPolygons(int id);  // the object's triangles
// A box of the program's own in object space; rotating 1 turns with the object, otherwise it
// stays axis-aligned and pushes objects out of it along the side they came through.
void MakeObjectCollisionBox(int id, float x1, float y1, float z1, float x2, float y2, float z2,
                            int rotating);
void DeleteObjectCollisionBox(int id);   // back to the shape (the box stays until bounds change)
// The collision size: r > 0 gives a sphere of radius r and a box of +-r; r <= 0 only sets the
// culling radius (0 or less: never culled).
void SetObjectRadius(int id, float r);
// Puts the object in the automatic step: response 0 slides along what it meets, 1 stops it where
// it was at the last frame. radius > 0 also sets its collision size. Returns response + 1.
int AutomaticObjectCollision(int id, float radius, int response);
// The camera in the automatic step with a box of +-radius (3.3 times as tall); ignoreMoving 1
// lets it pass through objects that are moving themselves.
void AutomaticCameraCollision(int camera, float radius, int response);
void AutomaticCameraCollision(int camera, float radius, int response, int ignoreMoving);
void CollisionOn();   // every collision query and the automatic step (on at start)
void CollisionOff();  // queries answer 0; the automatic step rests

// Queries (instances too, except where said). b = 0: any object.
int ObjectCollision(int a, int b);  // 1 (or with b = 0 the last object touched) when touching
int ObjectHit(int a, int b);        // as ObjectCollision, once per contact (no instances)
float GetObjectCollisionX();        // hit vector of the last query: a minus this is out of contact
float GetObjectCollisionY();
float GetObjectCollisionZ();
float ObjectCollisionCentreX(int id);  // the collision centre's offset from the position
float ObjectCollisionCentreY(int id);
float ObjectCollisionCentreZ(int id);
// Distance from (x1, y1, z1) to the nearest of the object's triangles on the segment to
// (x2, y2, z2); 0 when none or a triangle at the start itself. Strips and fans of the object
// become triangle lists. A hit fills the result list (9 entries: limb and bone limb, vertex
// numbers, the three vertices, the hit point, three empty).
float IntersectObject(int id, float x1, float y1, float z1, float x2, float y2, float z2);
// -1 when no limb of a (limbA, or any with -1) touches a limb of b; otherwise 1, or with
// limbB = -1 the first touching limb of b. Boxes from the limbs' meshes, not scaled.
int LimbCollision(int a, int limbA, int b, int limbB);
int LimbHit(int a, int limbA, int b, int limbB);  // as LimbCollision, once per contact

// Picking through the current camera's view at screen pixel (x, y).
int PickObject(int x, int y, int first, int last);  // nearest shown object first ... last, or 0
void PickScreen(int x, int y, float distance);      // the point at `distance` along the ray
int GetPickObject();
float GetPickDistance();
float GetPickVectorX();  // from the camera to the picked point
float GetPickVectorY();
float GetPickVectorZ();

}  // namespace vanta
