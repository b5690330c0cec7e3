// The records of the 3D object module: objects (Object3D), their frames (limbs) and meshes, and
// the parts those carry (textures, material ranges, bones). Matrices follow the row-vector
// convention of engine/shared/maths; angles are kept in degrees and scales as factors (1 = 100%).
//
// Ownership: an object owns its frames, each frame owns its mesh, each mesh its vertex and index
// arrays and one reference to each texture it shows (not the images: those belong to the image
// module). meshList and frameList borrow, in hierarchy order. An instance owns neither frames
// nor meshes: it draws its source's.
//
// Fields that later parts fill (animation keys, renderer slots) join these records with the code
// that uses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/texture_ref.h"
#include "engine/object3d/render/device_slot.h"
#include "engine/shared/maths/maths.h"
#include "platform/gpu/gpu.h"

namespace vanta::collision {
struct TriangleTree;
}

namespace vanta::object3d {

using maths::Matrix;
using maths::Vector3;

using image::TextureRef;

// One texture stage of a mesh; every value is the device's stage or sampler code.
struct MeshTexture {
  std::string name;
  std::int32_t imageId = 0;  // 0: no image
  TextureRef texture;        // the image's texture (2D or cube), or none
  std::int32_t stage = 0;
  std::uint32_t colourOp = gpu::top::Modulate, colourArg1 = gpu::ta::Texture,
                colourArg2 = gpu::ta::Diffuse;
  std::uint32_t addressU = gpu::taddress::Wrap, addressV = gpu::taddress::Wrap;
  std::uint32_t magFilter = gpu::tfilter::Linear, minFilter = gpu::tfilter::Linear,
                mipFilter = gpu::tfilter::Linear;
  // 0 the stage's own coordinates, 1 sphere mapping, 2 cube reflection, 3 set 0, 10-17 set 0-7.
  std::int32_t texCoordMode = 0;
  std::int32_t extra[2] = {};  // kept and stored with the mesh
};

// Every colour (1, 1, 1, 1) but specular and emissive, which are 0, as are their alphas.
inline gpu::Material DefaultMaterial() {
  gpu::Material m;
  m.diffuse = m.ambient = {1, 1, 1, 1};
  return m;
}

// A run of faces drawn with its own texture and material.
struct MaterialRange {
  std::string name;
  TextureRef texture;
  gpu::Material material = DefaultMaterial();
  std::int32_t startIndex = 0;
  std::int32_t secondValue = 0;
  std::int32_t primitiveCount = 0;
};

struct Frame;

struct Bone {
  std::string frameName;
  Frame* frame = nullptr;  // bound by name at set-up
  std::vector<std::int32_t> vertices;
  std::vector<float> weights;
  Matrix offset = maths::Identity();
};

// One frame of a vertex animation: the mesh's vertices (same layout and count) at that frame and
// the frame's rest matrix there.
struct MorphFrame {
  std::string name;
  Matrix restMatrix = maths::Identity();
  std::vector<std::uint8_t> vertices;
};

struct Mesh {
  std::uint32_t vertexFormat = 0;  // flexible vertex format; 0: vertexDeclaration gives the layout
  std::uint32_t vertexStride = 0;  // bytes per vertex
  std::vector<gpu::VertexElement> vertexDeclaration;  // ends with gpu::DeclEnd() when used
  std::int32_t hideFromMainCameraOnly = 0;

  std::vector<std::uint8_t> vertices;      // vertexCount × vertexStride bytes
  std::vector<std::uint8_t> restVertices;  // the vertices as set up; restores return to them
  std::vector<std::uint16_t> indices;      // indexCount entries, or none
  // Used instead of indices (then empty) when a vertex beyond 65 535 must be named.
  std::vector<std::uint32_t> wideIndices;
  std::int32_t vertexCount = 0, indexCount = 0;
  std::int32_t primitiveType = static_cast<std::int32_t>(gpu::PrimitiveType::TriangleList);
  std::int32_t drawVertexCount = 0, drawPrimitiveCount = 0;

  std::vector<Bone> bones;

  bool useMaterial = false, useTextureFactor = false, useMultiMaterial = false;
  std::uint32_t textureFactor = 0xFFFFFFFFu;  // ARGB
  std::vector<MeshTexture> textures;          // one per stage
  std::vector<MaterialRange> materialRanges;
  gpu::Material material = DefaultMaterial();

  render::DeviceSlot slot;       // where the device copy lives; none until packed
  bool verticesDirty = false;    // the vertices changed since the device copy was made
  bool repackRequested = false;  // the mesh changed size: its object is packed again
  bool worldBaked = false;

  bool wireframe = false, lighting = true, culling = true, fog = true, ambient = true,
       transparency = false;
  std::uint32_t alphaTestRef = 0;  // 0 or 207
  bool ghost = false;
  std::int32_t ghostMode = 2;
  bool visible = true;
  bool depthRead = true, depthWrite = true;
  bool depthBiasOn = false;
  float slopeScaleBias = 0, depthBias = 0;
  std::int32_t cullDirection = 0;  // 0 default, 2 counter-clockwise, 3 clockwise
  bool showBounds = false;
  float mipmapBias = 0;
  bool inheritWorld = false;
  bool usesEffect = false;
  std::string effectFile;
  std::int32_t sceneryValue = 0;  // kept for the static scenery partition

  std::vector<MorphFrame> morphFrames;  // a vertex animation when there are two or more
  std::int32_t morphIndex = 0;

  Vector3 boxMin, boxMax, centre;
  float radius = 0;  // bounding radius; the point size of point lists

  // The ray tests' search tree over the triangles, made on the first ray test. Whatever moves
  // positions or rewrites indices in place resets it (a change of counts is noticed anyway).
  std::shared_ptr<const collision::TriangleTree> triangleTree;
  // What draws the mesh in place of the fixed-function stages (engine/object3d/effects): an
  // effect of the effect table (0: none), or shaders of the shader tables (-1: none).
  std::int32_t effectId = 0;
  std::int32_t vertexShaderId = -1, pixelShaderId = -1;
};

struct Frame {
  std::string name;
  std::int32_t index = 0;  // limb number: the place in the object's frameList
  Frame* parent = nullptr;
  Frame* child = nullptr;    // first child
  Frame* sibling = nullptr;  // next sibling

  Matrix restMatrix = maths::Identity();         // as read from a file
  Matrix transformedMatrix = maths::Identity();  // userMatrix × restMatrix
  Matrix combinedMatrix = maths::Identity();     // transformedMatrix × parent's combinedMatrix
  Matrix worldMatrix = maths::Identity();        // combinedMatrix × the object's worldMatrix
  bool overrideOn = false;
  Matrix overrideMatrix = maths::Identity();
  Matrix userMatrix = maths::Identity();  // from offset, scale and rotation
  // While an animation track drives the frame: its transform at the current frame, which takes
  // the place of restMatrix.
  bool posed = false;
  Matrix poseMatrix = maths::Identity();

  Vector3 offset;
  Vector3 scale{1, 1, 1};
  Vector3 rotation;  // degrees

  std::unique_ptr<Mesh> mesh;
};

// Animation keys; times are animation frames. Deltas are the change per frame towards the next key.
struct PositionKey {
  std::uint32_t time = 0;
  Vector3 value, delta;
};
using ScaleKey = PositionKey;
struct RotationKey {
  std::uint32_t time = 0;
  float x = 0, y = 0, z = 0, w = 1;  // quaternion
};
struct MatrixKey {
  std::uint32_t time = 0;
  Matrix value = maths::Identity(), delta = {};
};

// One animated frame's track.
struct Animation {
  std::string name;        // the frame it drives
  Frame* frame = nullptr;  // bound at set-up
  std::int32_t interpolation = 1;  // 1 linear, otherwise a spline through the position keys
  std::vector<PositionKey> positionKeys;
  std::vector<RotationKey> rotationKeys;
  std::vector<ScaleKey> scaleKeys;
  std::vector<MatrixKey> matrixKeys;
  bool keyed = true;  // false: whole matrices per frame (baked) instead of keys
  std::vector<std::int32_t> table;  // kept and stored with a baked track
  std::int32_t bakedFrames = 0, matricesPerFrame = 0;
  std::vector<Matrix> baked;  // bakedFrames × matricesPerFrame, frame by frame
};

struct AnimationSet {
  std::string name;
  std::int32_t frameCount = 0;
  std::vector<Animation> tracks;
};

struct Object3D {
  // Every frame of the hierarchy, in no particular order (frameList gives the order).
  std::vector<std::unique_ptr<Frame>> frames;
  Frame* rootFrame = nullptr;     // first of the top-level sibling chain
  std::vector<Frame*> frameList;  // hierarchy order: the index is the limb number
  std::vector<Mesh*> meshList;    // every frame's mesh, in hierarchy order
  std::unique_ptr<AnimationSet> animationSet;

  // Bounds in object space; size and radius are the scaled forms of baseSize and baseRadius.
  Vector3 boxMin, boxMax, boxCentre;
  float baseSize = 0, size = 0;
  float baseRadius = 0, radius = 0;  // radius ≤ 0 switches culling off

  // Collision (engine/collision). moved is set by every placement change; the automatic step
  // resolves moved objects only.
  bool collisionOn = true, moved = false;
  std::int32_t collisionShape = 1;  // 1 sphere, 2 box, 3 polygons
  bool axisAligned = true;          // box tests ignore the rotation
  bool userBox = false;             // boxMin and boxMax were given by the program
  bool boxSlide = true;             // as the second of an axis-aligned box test: push out
  std::int32_t autoResponse = 0;    // automatic step: 0 not in it, 1 slide, 2 stop
  std::int32_t collidedWith = 0;    // the partner ObjectHit last reported, or 0
  std::int32_t limbCollidedWith = -1;  // the limb LimbHit last reported, or -1
  // Placement at the last record step of the automatic collision.
  Vector3 previousPosition, previousRotation;
  Matrix previousFreeFlightMatrix = maths::Identity();

  Vector3 position;
  Vector3 rotation;  // degrees, X Y Z
  Vector3 scale{1, 1, 1};
  Vector3 look{0, 0, 1}, up{0, 1, 0}, right{1, 0, 0};

  bool freeFlight = false, hasPivot = false, glued = false, worldLocked = false;
  std::int32_t glueObject = 0, glueLimb = 0;
  bool gluePositionOnly = false;   // follow the limb's position, not its rotation
  std::int32_t rotationOrder = 0;  // 0 X then Y then Z; 1 Z then Y then X
  float cameraDistance = 0;

  Matrix translationMatrix = maths::Identity(), rotationMatrix = maths::Identity(),
         scaleMatrix = maths::Identity(), scaleRotationMatrix = maths::Identity(),
         worldMatrix = maths::Identity(), freeFlightMatrix = maths::Identity(),
         pivotMatrix = maths::Identity();

  bool visible = true;
  bool dynamic = true;
  bool inStaticPartition = false;
  bool noMeshes = false;
  bool hierarchyChanged = false;
  bool outsideMainLayer = false;  // derived from the layer flags below
  bool ghost = false, transparentSorted = false, waterOrdered = false, noZDepth = false,
       locked = false, reflective = false;
  bool showBounds = false;
  bool ownBuffers = false;  // true: the meshes get device buffers of their own
  bool buffersDirty = false;
  bool castsShadow = false;
  bool excluded = false;
  bool identityWorld = false;
  float fieldOfView = 0;  // 0: the camera's
  bool lodActive = false;
  float lodDistance1 = 0, lodDistance2 = 0;
  std::int32_t lodLevel = 0;
  std::int32_t cameraMask = -1;

  bool playing = false, looping = false, animationDirty = false;
  float frame = 0, previousFrame = 0, speed = 1;
  float startFrame = 0, endFrame = 0, totalFrames = 0;
  bool interpolating = false;
  float interpolateFrom = 0, interpolateTo = 0, interpolateProgress = 0, interpolateStep = 1;

  Object3D* instanceSource = nullptr;          // for an instance: whose meshes it draws
  std::vector<std::uint8_t> instanceLimbMask;  // per source limb: 0 hides it
  bool instanceAlphaOn = false;
  std::uint32_t instanceAlphaColour = 0;

  std::vector<std::uint8_t> customData;  // free-form data kept with the object

  bool IsInstance() const { return instanceSource != nullptr; }
  // The object whose frames and meshes are drawn: the source for an instance.
  const Object3D& Geometry() const { return instanceSource ? *instanceSource : *this; }
};

}  // namespace vanta::object3d
