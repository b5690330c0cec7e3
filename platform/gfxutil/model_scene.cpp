// Model files through Open Asset Import Library. The library's matrices take column vectors
// (translation in the fourth column), so each is transposed into the row-vector form; its
// left-handed conversion also turns the faces to clockwise fronts and the v axis down, as the
// device draws them.
#include "platform/gfxutil/model_scene.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <new>

namespace vanta::gfxutil {

namespace {

constexpr unsigned kSteps = aiProcess_ConvertToLeftHanded | aiProcess_Triangulate |
                            aiProcess_SortByPType | aiProcess_GenNormals |
                            aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure;

RowMatrix RowsOf(const aiMatrix4x4& m) {
  return {m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2,
          m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4, m.d4};
}

Float3 Vec(const aiVector3D& v) { return {v.x, v.y, v.z}; }

std::uint32_t Argb(const aiColor4D& c) {
  const auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

gpu::ColourValue Colour(const aiMaterial& m, const char* key, unsigned type, unsigned index,
                        gpu::ColourValue fallback) {
  aiColor4D c;
  if (m.Get(key, type, index, c) != AI_SUCCESS) return fallback;
  return {c.r, c.g, c.b, c.a};
}

SceneMesh MeshOf(const aiMesh& m) {
  SceneMesh out;
  out.material = m.mMaterialIndex;
  out.positions.reserve(m.mNumVertices);
  for (unsigned v = 0; v < m.mNumVertices; ++v) {
    out.positions.push_back(Vec(m.mVertices[v]));
    if (m.mNormals) out.normals.push_back(Vec(m.mNormals[v]));
    if (m.mTextureCoords[0])
      out.texCoords.push_back({m.mTextureCoords[0][v].x, m.mTextureCoords[0][v].y});
    if (m.mColors[0]) out.colours.push_back(Argb(m.mColors[0][v]));
  }
  for (unsigned f = 0; f < m.mNumFaces; ++f)
    if (m.mFaces[f].mNumIndices == 3)
      out.indices.insert(out.indices.end(), m.mFaces[f].mIndices, m.mFaces[f].mIndices + 3);
  for (unsigned b = 0; b < m.mNumBones; ++b) {
    const aiBone& bone = *m.mBones[b];
    SceneBone& sb = out.bones.emplace_back();
    sb.node = bone.mName.C_Str();
    sb.offset = RowsOf(bone.mOffsetMatrix);
    for (unsigned w = 0; w < bone.mNumWeights; ++w) {
      sb.vertices.push_back(bone.mWeights[w].mVertexId);
      sb.weights.push_back(bone.mWeights[w].mWeight);
    }
  }
  return out;
}

SceneMaterial MaterialOf(const aiMaterial& m) {
  SceneMaterial out;
  out.colours.diffuse = Colour(m, AI_MATKEY_COLOR_DIFFUSE, {1, 1, 1, 1});
  out.colours.ambient = Colour(m, AI_MATKEY_COLOR_AMBIENT, {1, 1, 1, 1});
  out.colours.specular = Colour(m, AI_MATKEY_COLOR_SPECULAR, {0, 0, 0, 0});
  out.colours.emissive = Colour(m, AI_MATKEY_COLOR_EMISSIVE, {0, 0, 0, 0});
  m.Get(AI_MATKEY_SHININESS, out.colours.power);
  aiString texture;
  if (m.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS ||
      m.GetTexture(aiTextureType_BASE_COLOR, 0, &texture) == AI_SUCCESS)
    out.texture = texture.C_Str();
  return out;
}

void AddNodes(const aiNode& node, std::int32_t parent, Scene& scene) {
  const auto index = static_cast<std::int32_t>(scene.nodes.size());
  SceneNode& out = scene.nodes.emplace_back();
  out.name = node.mName.C_Str();
  out.parent = parent;
  out.matrix = RowsOf(node.mTransformation);
  out.meshes.assign(node.mMeshes, node.mMeshes + node.mNumMeshes);
  for (unsigned c = 0; c < node.mNumChildren; ++c) AddNodes(*node.mChildren[c], index, scene);
}

SceneAnimation AnimationOf(const aiAnimation& a) {
  SceneAnimation out;
  out.name = a.mName.C_Str();
  const double tick = a.mTicksPerSecond > 0 ? 1 / a.mTicksPerSecond : 1.0 / 25;
  out.seconds = a.mDuration * tick;
  for (unsigned c = 0; c < a.mNumChannels; ++c) {
    const aiNodeAnim& n = *a.mChannels[c];
    SceneChannel& ch = out.channels.emplace_back();
    ch.node = n.mNodeName.C_Str();
    for (unsigned k = 0; k < n.mNumPositionKeys; ++k)
      ch.positions.push_back({n.mPositionKeys[k].mTime * tick, Vec(n.mPositionKeys[k].mValue)});
    for (unsigned k = 0; k < n.mNumScalingKeys; ++k)
      ch.scales.push_back({n.mScalingKeys[k].mTime * tick, Vec(n.mScalingKeys[k].mValue)});
    // The same quaternion: its column-vector matrix transposed is the row-vector one.
    for (unsigned k = 0; k < n.mNumRotationKeys; ++k) {
      const aiQuaternion& q = n.mRotationKeys[k].mValue;
      ch.rotations.push_back({n.mRotationKeys[k].mTime * tick, {q.x, q.y, q.z, q.w}});
    }
  }
  return out;
}

}  // namespace

gpu::Result ImportScene(const std::string& path, Scene& scene, bool joinVertices) {
  Assimp::Importer importer;
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const unsigned steps = joinVertices ? kSteps | aiProcess_JoinIdenticalVertices : kSteps;
  const aiScene* imported = importer.ReadFile(path, steps);
  if (!imported || !imported->mRootNode || (imported->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
    return gpu::Result::InvalidCall;
  try {
    Scene made;
    for (unsigned m = 0; m < imported->mNumMeshes; ++m)
      made.meshes.push_back(MeshOf(*imported->mMeshes[m]));
    for (unsigned m = 0; m < imported->mNumMaterials; ++m)
      made.materials.push_back(MaterialOf(*imported->mMaterials[m]));
    AddNodes(*imported->mRootNode, -1, made);
    for (unsigned a = 0; a < imported->mNumAnimations; ++a)
      made.animations.push_back(AnimationOf(*imported->mAnimations[a]));
    scene = std::move(made);
  } catch (const std::bad_alloc&) {
    return gpu::Result::InvalidCall;
  }
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
