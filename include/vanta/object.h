// 3D objects: numbered objects (1 ... 22000000) built from shapes, meshes or other objects' limbs,
// placed in the world, animated and given render switches and materials. An object is a
// hierarchy of limbs (limb 0 is the root), each carrying one mesh or none. Free-standing meshes
// have numbers of their own (1 ... 22000000). Angles are in degrees, scales in percent.
// Points are row vectors in a left-handed world: x right, y up, z away from the viewer.
//
// Errors: 7006 object number out of range, 7007 object number in use, 7008 no such object,
// 7001 / 7003 mesh number out of range / no such mesh, 7021 limb number out of range (or limb 0
// where another is needed), 7023 no such limb, 7026 not the next limb number, 7032 limb without
// a mesh, 7002 / 7029 mesh storage failed (7029 for spheres of too many rings and segments),
// 501 / 502 image number out of range / no such image. A failing command changes nothing.
//
// An instance (InstanceObject) draws its source's meshes at a place of its own; commands marked
// "instances too" take one, the rest answer 7008 for it. Deleting a source deletes its instances.
#pragma once

#include <cstdint>

namespace vanta {

// Life cycle.
// Loads an object file (.vxm) or a model file of another program (.x, .3ds, .md2, .md3, .mdl,
// .obj, .gltf, .glb), its textures from the file's folder in `textureMode` (as LoadImage takes
// it). "hero.md3" names the folder "hero" of a character's lower, upper and head parts (with
// animation.cfg and the default skins), or, when there is no such folder, that one MD3 file.
// 105 no such file, 7018 a file that cannot be read as its extension says (no object is made).
void LoadObject(const char* fileName, int id);
void LoadObject(const char* fileName, int id, int textureMode);
// Writes the object (its meshes as set up, before edits and animation) to a new .vxm file:
// 7030 for another extension, 106 when the file exists, 7018 when it cannot be written.
void SaveObject(const char* fileName, int id);
void DeleteObject(int id);                  // delete an object or instance (instances too)
void DeleteObjects(int first, int last);    // every object first ... last (0 < first <= last)
void InstanceObject(int newId, int sourceId);  // an object drawing sourceId's meshes
int ObjectExist(int id);                    // 1 when an object or instance has the number

// Shapes, centred on the object's origin, with texture coordinates running u right and v down.
// The vertex format is 274 (position, normal, one coordinate pair) but for the pyramid's 338
// (with a white diffuse colour); MakeObjectMesh takes any format.
void MakeObjectSphere(int id, float diameter);  // 12 rings x 12 segments: one strip
// (rings + 1) x (segments + 1) vertices and 2 rings (segments + 1) indices, each count at most
// 65535 (else 7029); rings and segments at least 1.
void MakeObjectSphere(int id, float diameter, int rings, int segments);
void MakeObjectBox(int id, float width, float height, float depth);  // 24 vertices, 36 indices
void MakeObjectPlane(int id, float width, float height);  // facing +z, then turned 180 about y
void MakeObjectPlaneUnrotated(int id, float width, float height);  // built facing -z, not turned
void MakeObjectTriangle(int id, float x1, float y1, float z1, float x2, float y2, float z2,
                        float x3, float y3, float z3);  // one triangle, both faces shown
void MakeObjectPyramid(int id, float size);   // a box whose top corners meet at the apex
void MakeObjectCylinder(int id, float size);  // an open tube as tall as it is wide: 62-vertex strip
void MakeObjectCone(int id, float size);      // 23 vertices, 11 triangles, no base
void MakeObjectFromMesh(int id, int meshId);  // a copy of a table mesh
void MakeObjectFromMesh(int id, int meshId, int imageId);  // with that image as texture
// A copy of a limb: mode 0 one mesh with the limb's pose and the source's scale and rotation
// built in (7023 when the limb has no mesh); mode 1 the limb with everything under it.
void MakeObjectFromLimb(int newId, int sourceId, int limb);
void MakeObjectFromLimb(int newId, int sourceId, int limb, int mode);
// Replaces an existing object's limbs by one empty mesh of vertex format `fvf` for the program to
// fill: 1 or more vertices, 0 ... 65535 indices (16-bit, so 65536 vertices at most with indices).
void MakeObjectMesh(int id, std::uint32_t fvf, int vertexCount, int indexCount);

// Placement (instances too). The world matrix is scale x (pivot x rotation) x translation.
void PositionObject(int id, float x, float y, float z);
void RotateObject(int id, float x, float y, float z);  // angles about x, y and z
void XRotateObject(int id, float angle);
void YRotateObject(int id, float angle);
void ZRotateObject(int id, float angle);
void SetObjectRotationXYZ(int id);  // rotate about x, then y, then z (the default)
void SetObjectRotationZYX(int id);  // rotate about z, then y, then x
void ScaleObject(int id, float x, float y, float z);  // percent per axis
void FixObjectPivot(int id);  // the current rotation becomes the object's rest; angles back to 0
// Follows a limb of another object: mode 0 fully, 1 its position only (staying upright),
// 2 fully with the object's own position reset to the limb's.
void GlueObjectToLimb(int id, int target, int limb, int mode);
void UnglueObject(int id);  // stop following; the object stays where the limb is

// Reading objects back (instances too).
float ObjectPositionX(int id);
float ObjectPositionY(int id);
float ObjectPositionZ(int id);
float ObjectAngleX(int id);
float ObjectAngleY(int id);
float ObjectAngleZ(int id);
float ObjectSizeX(int id);  // bounding-box width times the x scale
float ObjectSizeY(int id);  // bounding-box height times the y scale
float ObjectSizeZ(int id);  // bounding-box depth times the z scale
float ObjectSize(int id);   // bounding radius (farthest vertex from the box centre) x largest scale
int ObjectVisible(int id);     // 1 unless hidden
int ObjectLimbCount(int id);   // limbs, the root included
float ObjectFrame(int id);     // current animation frame
float TotalObjectFrames(int id);
int ObjectPlaying(int id);
int ObjectLooping(int id);
float ObjectSpeed(int id);     // percent, as SetObjectSpeed takes it
// Where the object's origin shows through the device's view, projection and viewport (the
// current camera's): 1 inside the viewport and depth range, and its pixel column and row.
int ObjectInScreen(int id);
int ObjectScreenX(int id);
int ObjectScreenY(int id);

// Limbs. Limb numbers count the hierarchy depth first; ShowLimb and HideLimb take instances
// (hiding the limb for that instance only).
void ShowLimb(int id, int limb);
void HideLimb(int id, int limb);
void OffsetLimb(int id, int limb, float x, float y, float z);  // from its parent
void RotateLimb(int id, int limb, float x, float y, float z);
void ScaleLimb(int id, int limb, float x, float y, float z);   // percent
void AddLimb(int id, int limb, int meshId);  // a copy of the mesh; limb must be the next number
void RemoveLimb(int id, int limb);           // with the limbs under it; not limb 0
void LinkLimb(int id, int parent, int child);  // child moves under parent (never under itself)
void ChangeLimbMesh(int id, int limb, int meshId);  // a copy of the mesh replaces the limb's
int LimbExist(int id, int limb);             // 1 when the object has that limb
float LimbOffsetX(int id, int limb);
float LimbOffsetY(int id, int limb);
float LimbOffsetZ(int id, int limb);
float LimbAngleX(int id, int limb);
float LimbAngleY(int id, int limb);
float LimbAngleZ(int id, int limb);
float LimbScaleX(int id, int limb);          // percent
float LimbScaleY(int id, int limb);
float LimbScaleZ(int id, int limb);
float LimbPositionX(int id, int limb);       // in the world
float LimbPositionY(int id, int limb);
float LimbPositionZ(int id, int limb);
int LimbVisible(int id, int limb);           // 1 when it has a mesh that is shown
char* LimbName(char* previous, int id, int limb);  // its name (a shape's root: "box", ...)

// Animation (instances too). Frames advance with the object renderer's update.
void PlayObject(int id);                          // once over all frames
void PlayObject(int id, float start);             // once from start to the last frame
void PlayObject(int id, float start, float end);  // once from start to end
void LoopObject(int id);
void LoopObject(int id, float start);
void LoopObject(int id, float start, float end);
void StopObject(int id);
void SetObjectSpeed(int id, float percent);         // frames per update x 100; negative backwards
void SetObjectFrame(int id, float frame);           // jump to a frame
void SetObjectFrame(int id, float frame, int blend);  // 1: blend there at the interpolation rate
void SetObjectInterpolation(int id, float percent);   // blend step per update; 100 blends not

// Render switches, for every mesh of the object.
// fill 0 wireframe; transparency as SetObjectTransparency; cull 1 on; filter as SetObjectFilter;
// light, fog and ambient 1 on. Switches a form leaves out stay as they are.
void SetObject(int id, int fill, int transparency, int cull);
void SetObject(int id, int fill, int transparency, int cull, int filter);
void SetObject(int id, int fill, int transparency, int cull, int filter, int light);
void SetObject(int id, int fill, int transparency, int cull, int filter, int light, int fog);
void SetObject(int id, int fill, int transparency, int cull, int filter, int light, int fog,
               int ambient);
void SetObjectWireframe(int id, int on);
// 0 opaque; 1 blended; 2, 3 blended and drawn far to near; 4 alpha-tested at 207; 5 as 2, drawn as
// water; 6 alpha-tested and drawn far to near.
void SetObjectTransparency(int id, int mode);
void SetObjectCull(int id, int mode);  // 0 both faces; 1 default; 2 counter-clockwise; 3 clockwise
void SetObjectFilter(int id, int mode);             // stage 0: 0 point, 1 linear, 2 anisotropic
void SetObjectFilter(int id, int stage, int mode);  // stages 0 ... 7
void SetObjectLight(int id, int on);
void SetObjectFog(int id, int on);
void SetObjectAmbient(int id, int on);
void DisableObjectZRead(int id);
void EnableObjectZRead(int id);
void DisableObjectZWrite(int id);
void EnableObjectZWrite(int id);
void DisableObjectZDepth(int id);  // drawn over the scene (instances too)
void EnableObjectZDepth(int id);
void EnableObjectZBias(int id, float slopeScale, float bias);
void DisableObjectZBias(int id);
// Stage 0 (or `stage`): texture addressing (1 wrap, 2 mirror, 3 clamp, 4 border) and mip filter.
void SetObjectTextureMode(int id, int address, int mip);
void SetObjectTextureMode(int id, int stage, int address, int mip);
void GhostObjectOn(int id);            // additive blending in the current ghost mode
void GhostObjectOn(int id, int mode);  // in blend mode `mode`
void GhostObjectOff(int id);
void LockObjectOn(int id);   // fixed on the screen, drawn over the scene (instances too)
void LockObjectOff(int id);
void HideObject(int id);     // instances too
void ShowObject(int id);
void SetObjectMask(int id, std::int32_t mask);  // bit n: camera n shows it (instances too)

// Materials, colours and textures, for every mesh of the object. Colours are 0xAARRGGBB.
void SetObjectDiffuse(int id, std::uint32_t argb);
void SetObjectAmbience(int id, std::uint32_t argb);
void SetObjectSpecular(int id, std::uint32_t argb);
void SetObjectEmissive(int id, std::uint32_t argb);
void SetObjectSpecularPower(int id, float power);
void ColourObject(int id, std::uint32_t argb);  // a plain colour in place of the texture
// mode 1: every vertex's diffuse colour (formats with one); otherwise the diffuse material
// colour. An instance keeps the colour for itself (instances too).
void SetObjectVertexColour(int id, std::uint32_t argb, int mode);
void FadeObject(int id, float percent);  // 100 opaque ... 0 invisible (instances too)
void TextureObject(int id, int imageId);             // an image on stage 0
void TextureObject(int id, int imageId, int stage);  // on stages 0 ... 7
void ScrollObjectTexture(int id, float du, float dv);  // add to coordinate set 0
void ScrollObjectTexture(int id, int set, float du, float dv);  // to set 0 ... 2
void ScaleObjectTexture(int id, float su, float sv);   // multiply coordinate set 0
void ScaleObjectTexture(int id, int set, float su, float sv);
void SetObjectSmoothing(int id, float percent);  // average normals of shared places (0 ... 100)
void SetObjectNormals(int id);                   // normals made again from the faces

// Reading vertex data: lock one mesh, read it, unlock. Reads give 0 without a lock or for a
// vertex or index outside the mesh, and for parts the vertex format lacks.
void LockVertexDataForLimb(int id, int limb);  // its mesh; a limb without one keeps the old lock
// mode: what unlocking marks for the renderer (0 repack the object, 1 upload the vertices,
// 2 also make them the vertices restores return to).
void LockVertexDataForLimb(int id, int limb, int mode);
void LockVertexDataForMesh(int meshId);  // a table mesh
void UnlockVertexData();
int VertexDataVertexCount();
int VertexDataIndexCount();  // 0 for a mesh drawn without indices
float VertexDataPositionX(int v);
float VertexDataPositionY(int v);
float VertexDataPositionZ(int v);
float VertexDataNormalX(int v);
float VertexDataNormalY(int v);
float VertexDataNormalZ(int v);
std::uint32_t VertexDataDiffuse(int v);  // 0xAARRGGBB
float VertexDataU(int v);           // texture coordinates of set 0
float VertexDataV(int v);
float VertexDataU(int v, int set);  // of set 0 ... 7
float VertexDataV(int v, int set);
int IndexData(int i);

}  // namespace vanta
