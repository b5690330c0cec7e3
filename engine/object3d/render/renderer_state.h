// The object renderer's state: what the device was last given (so unchanged streams, layouts,
// textures and mesh states are not sent again), the scene's saved ambient and fog colours, the
// texture-sorted and visible object lists, and the frame the update last ran in.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object3d/records.h"
#include "engine/shared/maths/types.h"

namespace vanta::object3d::render {

// The device states that follow from a mesh's render switches and material.
struct MeshStates {
  std::uint32_t fill = 0, lighting = 0, cull = 0, fog = 0, ambient = 0;
  std::uint32_t alphaBlend = 0, sourceBlend = 0, destinationBlend = 0;
  std::uint32_t alphaTest = 0, alphaFunction = 0, alphaReference = 0;
  std::uint32_t depthRead = 0, depthWrite = 0, depthBias = 0, slopeBias = 0;
  std::uint32_t colourVertex = 0, mipmapBias = 0;
  gpu::Material material;
};

// What one texture stage was set to.
struct StageKey {
  const gpu::BaseTexture* texture = nullptr;
  std::uint32_t addressU = 0, addressV = 0, magFilter = 0, minFilter = 0, mipFilter = 0;
  std::uint32_t colourOp = 0, colourArg1 = 0, colourArg2 = 0;
  std::int32_t texCoordMode = 0;
  bool faded = false;  // the alpha came from the texture factor
  bool operator==(const StageKey&) const = default;
};

struct RenderCache {
  bool statesValid = false;
  MeshStates states;
  const VertexNode* vertices = nullptr;
  const IndexNode* indices = nullptr;
  std::uint32_t fvf = 0;
  bool layoutValid = false;
  std::vector<StageKey> stages;  // the stages last applied
  float fieldOfView = 0;  // the object field of view last applied; 0 the camera's
};

struct Renderer {
  RenderCache cache;
  std::uint32_t ambientColour = 0, fogColour = 0;  // as the scene set them
  std::vector<std::int32_t> textureSorted;          // live ids, texture order
  bool resortRequested = true;
  std::vector<Object3D*> visible;  // this camera's uncull objects, texture order
  std::uint32_t packedFrame = ~0u;  // the frame whose update packed the buffers
};

Renderer& RendererState();

// Forgets what the device was given (its states may have been changed by others).
void ResetCache();

}  // namespace vanta::object3d::render
