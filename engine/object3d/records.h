// The records of the 3D object module: objects (Object3D), their frames (limbs) and meshes, and
// the parts those carry (textures, material ranges, bones). Matrices follow the row-vector
// convention of engine/shared/maths; angles are kept in degrees and scales as factors (1 = 100%).
//
// Ownership: an object owns its frames, each frame owns its mesh, each mesh its vertex and index
// arrays and one reference to each texture it shows (not the images: those belong to the image
// module). meshList and frameList borrow, in hierarchy order. An instance owns neither frames
// nor meshes: it draws its source's.
//
// Fields that later parts fill (animation keys, collision detail, renderer slots) join these
// records with the code that uses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/texture_ref.h"
#include "engine/shared/maths/maths.h"
#include "platform/gpu/gpu.h"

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

struct Bone {
  std::string frameName;
  std::vector<std::int32_t> vertices;
  std::vector<float> weights;
  Matrix offset = maths::Identity();
};

struct Mesh {
  std::uint32_t vertexFormat = 0;  // flexible vertex format; 0: vertexDeclaration gives the layout
  std::uint32_t vertexStride = 0;  // bytes per vertex
  std::vector<gpu::VertexElement> vertexDeclaration;  // ends with gpu::DeclEnd() when used
  std::int32_t hideFromMainCameraOnly = 0;

  std::vector<std::uint8_t> vertices;      // vertexCount × vertexStride bytes
  std::vector<std::uint8_t> restVertices;  // the vertices as set up; restores return to them
  std::vector<std::uint16_t> indices;      // indexCount entries, or none
  std::int32_t vertexCount = 0, indexCount = 0;
  std::int32_t primitiveType = static_cast<std::int32_t>(gpu::PrimitiveType::TriangleList);
  std::int32_t drawVertexCount = 0, drawPrimitiveCount = 0;

  std::vector<Bone> bones;

  bool useMaterial = false, useTextureFactor = false, useMultiMaterial = false;
  std::uint32_t textureFactor = 0xFFFFFFFFu;  // ARGB
  std::vector<MeshTexture> textures;          // one per stage
  std::vector<MaterialRange> materialRanges;
  gpu::Material material = DefaultMaterial();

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

  Vector3 boxMin, boxMax, centre;
  float radius = 0;  // bounding radius; the point size of point lists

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

  Vector3 offset;
  Vector3 scale{1, 1, 1};
  Vector3 rotation;  // degrees

  std::unique_ptr<Mesh> mesh;
};

struct Object3D {
  // Every frame of the hierarchy, in no particular order (frameList gives the order).
  std::vector<std::unique_ptr<Frame>> frames;
  Frame* rootFrame = nullptr;     // first of the top-level sibling chain
  std::vector<Frame*> frameList;  // hierarchy order: the index is the limb number
  std::vector<Mesh*> meshList;    // every frame's mesh, in hierarchy order

  // Bounds in object space; size and radius are the scaled forms of baseSize and baseRadius.
  Vector3 boxMin, boxMax, boxCentre;
  float baseSize = 0, size = 0;
  float baseRadius = 0, radius = 0;  // radius ≤ 0 switches culling off

  bool collisionOn = true, moved = false;
  std::int32_t collisionShape = 1;  // 1 sphere, 2 box
  bool axisAligned = true;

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
  bool ownBuffers = true;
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
