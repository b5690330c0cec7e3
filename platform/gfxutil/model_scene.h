// Model files read through Open Asset Import Library (OBJ with its MTL, glTF 2.0 text and
// binary) into plain data: a node tree with row-vector matrices in a left-handed space (the
// engine's), triangle meshes with their materials and skin weights, and animations whose keys
// are timed in seconds. Lines and points in a file are dropped; faces of more corners are split
// into triangles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfxutil/mesh_vector.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

using RowMatrix = std::array<float, 16>;  // row by row, translation in the fourth row

struct SceneBone {
  std::string node;  // the node whose matrix moves these vertices
  std::vector<std::uint32_t> vertices;
  std::vector<float> weights;
  RowMatrix offset{};  // mesh space to the bone's space
};

struct SceneMesh {
  std::vector<Float3> positions, normals;  // normals empty or one per position
  std::vector<std::array<float, 2>> texCoords;  // empty or one per position, v down
  std::vector<std::uint32_t> colours;           // empty or one ARGB per position
  std::vector<std::uint32_t> indices;           // three per triangle
  std::uint32_t material = 0;
  std::vector<SceneBone> bones;
};

struct SceneMaterial {
  gpu::Material colours;
  std::string texture;  // the diffuse picture's file name as the model gives it, or empty
};

struct SceneNode {
  std::string name;
  std::int32_t parent = -1;  // parents come before their children
  RowMatrix matrix{};        // relative to the parent
  std::vector<std::uint32_t> meshes;
};

template <typename Value>
struct SceneKey {
  double seconds = 0;
  Value value;
};
struct SceneQuaternion {
  float x = 0, y = 0, z = 0, w = 1;  // as the engine's maths builds its row-vector matrix
};

struct SceneChannel {
  std::string node;
  std::vector<SceneKey<Float3>> positions, scales;
  std::vector<SceneKey<SceneQuaternion>> rotations;
};

struct SceneAnimation {
  std::string name;
  double seconds = 0;  // its length
  std::vector<SceneChannel> channels;
};

struct Scene {
  std::vector<SceneNode> nodes;  // nodes[0] is the root
  std::vector<SceneMesh> meshes;
  std::vector<SceneMaterial> materials;
  std::vector<SceneAnimation> animations;
};

// InvalidCall when the file cannot be read, holds no node or more than the memory can take.
// `joinVertices` merges equal vertices, for formats whose faces do not share theirs (OBJ gives
// every corner its own); formats that index their vertices skip that costly step.
gpu::Result ImportScene(const std::string& path, Scene& scene, bool joinVertices);

}  // namespace vanta::gfxutil
