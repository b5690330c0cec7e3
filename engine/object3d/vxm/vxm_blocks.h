// The object file (.vxm): little-endian nested blocks, each an int32 code and an int32 size of
// the payload that follows, in lists ended by code 0. After the text "MAGICVXM" and 12 bytes of
// version come the root frame's list (block 1), the animation set's (block 2) and the custom data
// (block 406). Readers skip the blocks they do not know by their size.
//
// Beyond the published layout: block 167 carries 32-bit indices (indexCount × 4 bytes) in place
// of block 116 for a mesh that names vertices past 65 535, so such meshes keep every index bit.
#pragma once

#include <cstdint>

namespace vanta::object3d::vxm {

inline constexpr char kMagic[] = "MAGICVXM";
inline constexpr std::int32_t kVersion = 1062;

enum Block : std::int32_t {
  End = 0,
  RootFrame = 1, AnimationSetList = 2, CustomData = 406,
  // Frame list.
  FrameName = 101, FrameMatrix = 102, FrameMesh = 103, FrameChild = 104, FrameSibling = 105,
  FrameOffset = 106, FrameRotation = 107, FrameScale = 108,
  // Mesh list.
  VertexFormat = 111, VertexStride = 112, VertexCount = 113, IndexCount = 114, Vertices = 115,
  Indices = 116, PrimitiveType = 117, DrawVertexCount = 118, DrawPrimitiveCount = 119,
  Declaration = 120, BoneCount = 121, Bones = 122, UseMultiMaterial = 123,
  MaterialRangeCount = 124, UseMaterial = 125, MeshMaterial = 126, TextureCount = 127,
  Textures = 128, Wireframe = 129, Lighting = 130, Culling = 131, Fog = 132, Ambient = 133,
  Transparency = 134, Ghost = 135, GhostMode = 136, InheritWorld = 137, MorphFrames = 138,
  MaterialRanges = 139, Visible = 140, EffectFile = 154, SceneryValue = 155, DepthBiasOn = 156,
  SlopeScaleBias = 157, DepthBias = 158, DepthRead = 159, DepthWrite = 160, AlphaTestRef = 166,
  WideIndices = 167,
  // Texture record.
  TextureName = 141, TextureStage = 142,  // 142 ... 153: the stage values in MeshTexture order
  TextureExtra2 = 153,
  // Material-range record.
  RangeName = 161, RangeMaterial = 162, RangeStart = 163, RangeSecond = 164, RangeCount = 165,
  // Animation set and tracks.
  SetName = 201, SetFrameCount = 202, SetFirstTrack = 203,
  TrackName = 211, PositionKeyCount = 212, PositionKeys = 213, RotationKeyCount = 214,
  RotationKeys = 215, ScaleKeyCount = 216, ScaleKeys = 217, MatrixKeyCount = 218,
  MatrixKeys = 219, NextTrack = 220, Keyed = 400, BakedTable = 401, BakedTableCount = 402,
  BakedFrameCount = 403, BakedPerFrame = 404, BakedMatrices = 405,
  // Bone record.
  BoneFrame = 301, BoneInfluences = 302, BoneVertices = 303, BoneWeights = 304, BoneOffset = 305,
};

// Raw key records.
inline constexpr std::size_t kPositionKeyBytes = 28, kRotationKeyBytes = 20,
                             kMatrixKeyBytes = 132, kMaterialBytes = 68, kMatrixBytes = 64,
                             kDeclarationBytes = 520;

}  // namespace vanta::object3d::vxm
