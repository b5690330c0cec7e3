// The object file: models written by other programs saved and loaded back equal (hierarchy,
// meshes, switches, texture names, morph frames, bones, animation keys, custom data) and drawn
// the same; blocks a reader does not know skipped; names and existing files refused; every
// truncation and corruption of a saved file refused or read without harm.
#include <filesystem>
#include <fstream>

#include "engine/object3d/build.h"
#include "platform/sys/files.h"
#include "tests/object3d/model_fixture.h"

namespace vanta::test {
namespace {

using object3d::Frame;
using object3d::Mesh;
using object3d::Object3D;

class VxmTest : public ModelTest {
 protected:
  std::string dir;
  void SetUp() override {
    ModelTest::SetUp();
    dir = ::testing::TempDir() + "vxm_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  std::vector<unsigned char> Bytes(const std::string& path) {
    return sys::ReadWholeFile(path).value_or(std::vector<unsigned char>{});
  }
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
};

void ExpectSameMatrix(const maths::Matrix& a, const maths::Matrix& b) {
  EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
}

void ExpectSameMesh(const Mesh& a, const Mesh& b) {
  EXPECT_EQ(a.vertexFormat, b.vertexFormat);
  EXPECT_EQ(a.vertexStride, b.vertexStride);
  EXPECT_EQ(a.vertexCount, b.vertexCount);
  EXPECT_EQ(a.indexCount, b.indexCount);
  EXPECT_EQ(a.vertices, b.vertices);
  EXPECT_EQ(a.indices, b.indices);
  EXPECT_EQ(a.wideIndices, b.wideIndices);
  EXPECT_EQ(a.primitiveType, b.primitiveType);
  EXPECT_EQ(a.drawPrimitiveCount, b.drawPrimitiveCount);
  ASSERT_EQ(a.morphFrames.size(), b.morphFrames.size());
  for (std::size_t i = 0; i < a.morphFrames.size(); ++i) {
    EXPECT_EQ(a.morphFrames[i].name, b.morphFrames[i].name);
    EXPECT_EQ(a.morphFrames[i].vertices, b.morphFrames[i].vertices);
  }
  ASSERT_EQ(a.bones.size(), b.bones.size());
  for (std::size_t i = 0; i < a.bones.size(); ++i) {
    const object3d::Bone &x = a.bones[i], &y = b.bones[i];
    EXPECT_EQ(std::tie(x.frameName, x.vertices, x.weights),
              std::tie(y.frameName, y.vertices, y.weights));
    ExpectSameMatrix(x.offset, y.offset);
  }
  const auto stage = [](const object3d::MeshTexture& t) {
    return std::tie(t.name, t.colourOp, t.colourArg1, t.addressU, t.mipFilter, t.texCoordMode);
  };
  ASSERT_EQ(a.textures.size(), b.textures.size());
  for (std::size_t i = 0; i < a.textures.size(); ++i)
    EXPECT_EQ(stage(a.textures[i]), stage(b.textures[i]));
  EXPECT_EQ(a.useMaterial, b.useMaterial);
  EXPECT_EQ(0, std::memcmp(&a.material, &b.material, sizeof a.material));
  EXPECT_EQ(std::tie(a.wireframe, a.lighting, a.culling, a.fog, a.ambient, a.transparency,
                     a.ghost, a.ghostMode, a.visible, a.depthRead, a.depthWrite, a.alphaTestRef),
            std::tie(b.wireframe, b.lighting, b.culling, b.fog, b.ambient, b.transparency,
                     b.ghost, b.ghostMode, b.visible, b.depthRead, b.depthWrite, b.alphaTestRef));
}

void ExpectSameObject(const Object3D& a, const Object3D& b) {
  ASSERT_EQ(a.frameList.size(), b.frameList.size());
  for (std::size_t i = 0; i < a.frameList.size(); ++i) {
    const Frame& fa = *a.frameList[i];
    const Frame& fb = *b.frameList[i];
    SCOPED_TRACE(fa.name);
    EXPECT_EQ(fa.name, fb.name);
    EXPECT_EQ(fa.parent ? fa.parent->index : -1, fb.parent ? fb.parent->index : -1);
    ExpectSameMatrix(fa.restMatrix, fb.restMatrix);
    ASSERT_EQ(!fa.mesh, !fb.mesh);
    if (fa.mesh) ExpectSameMesh(*fa.mesh, *fb.mesh);
  }
  ASSERT_EQ(!a.animationSet, !b.animationSet);
  if (a.animationSet) {
    EXPECT_EQ(a.animationSet->frameCount, b.animationSet->frameCount);
    ASSERT_EQ(a.animationSet->tracks.size(), b.animationSet->tracks.size());
    for (std::size_t i = 0; i < a.animationSet->tracks.size(); ++i) {
      const object3d::Animation& ta = a.animationSet->tracks[i];
      const object3d::Animation& tb = b.animationSet->tracks[i];
      EXPECT_EQ(ta.name, tb.name);
      ASSERT_EQ(ta.rotationKeys.size(), tb.rotationKeys.size());
      ASSERT_EQ(ta.positionKeys.size(), tb.positionKeys.size());
      EXPECT_EQ(0, std::memcmp(ta.rotationKeys.data(), tb.rotationKeys.data(),
                               ta.rotationKeys.size() * sizeof(object3d::RotationKey)));
      EXPECT_EQ(0, std::memcmp(ta.positionKeys.data(), tb.positionKeys.data(),
                               ta.positionKeys.size() * sizeof(object3d::PositionKey)));
    }
  }
  EXPECT_EQ(a.customData, b.customData);
  EXPECT_EQ(a.totalFrames, b.totalFrames);
}

TEST_F(VxmTest, ModelsOfOtherProgramsLoadBackEqualAndDrawTheSame) {
  for (const char* model : {"MD2/faerie.md2", "glTF2/simple_skin/simple_skin.gltf",
                            "glTF2/BoxTextured-glTF/BoxTextured.gltf", "OBJ/WusonOBJ.obj"}) {
    SCOPED_TRACE(model);
    LoadObject((kModels + model).c_str(), 1);
    ASSERT_EQ(Error(), 0);
    Object3D& original = *object3d::ObjectAt(1);
    original.customData = {1, 2, 3, 250};
    SetObjectWireframe(1, 1);
    SetObjectTransparency(1, 4);
    GhostObjectOn(1, 3);
    SetObjectWireframe(1, 0);
    // Pictures are kept by name: they travel beside the saved file.
    for (const Mesh* mesh : original.meshList)
      for (const object3d::MeshTexture& t : mesh->textures)
        if (!t.name.empty())
          std::filesystem::copy_file(
              std::filesystem::path(kModels + model).parent_path() / t.name, dir + "/" + t.name,
              std::filesystem::copy_options::overwrite_existing);
    const std::string saved = dir + "/saved.vxm";
    SaveObject(saved.c_str(), 1);
    ASSERT_EQ(Error(), 0);
    LoadObject(saved.c_str(), 2);
    ASSERT_EQ(Error(), 0);
    ExpectSameObject(original, *object3d::ObjectAt(2));
    Centre(1);
    Centre(2);
    Draw(1, gpu::cull::None);
    const Picture first = Look();
    Draw(2, gpu::cull::None);
    EXPECT_EQ(Differing(first, Look()), 0);
    DeleteObject(1);
    DeleteObject(2);
    std::filesystem::remove(saved);
  }
}

TEST_F(VxmTest, WideIndicesKeepEveryBit) {
  auto mesh = std::make_unique<Mesh>();
  mesh->vertexFormat = gpu::fvf::XYZ;
  mesh->vertexStride = 12;
  mesh->vertexCount = 70000;
  mesh->vertices.assign(70000 * 12, 0);
  mesh->wideIndices = {0, 69999, 65536};
  mesh->indexCount = 3;
  mesh->drawPrimitiveCount = 1;
  object3d::AddOneMeshObject(1, "wide", std::move(mesh), 7018);
  const std::string saved = dir + "/wide.vxm";
  SaveObject(saved.c_str(), 1);
  LoadObject(saved.c_str(), 2);
  ASSERT_EQ(Error(), 0);
  LockVertexDataForLimb(2, 0);
  EXPECT_EQ(IndexData(1), 69999);
  EXPECT_EQ(IndexData(2), 65536);
  UnlockVertexData();
}

TEST_F(VxmTest, BlocksAReaderDoesNotKnowAreSkippedBySize) {
  LoadObject((kModels + "glTF2/simple_skin/simple_skin.gltf").c_str(), 1);
  SaveObject((dir + "/plain.vxm").c_str(), 1);
  std::vector<unsigned char> bytes = Bytes(dir + "/plain.vxm");
  // After the magic (4 + 8), the version (12) and block 1's header (8): the root frame's list.
  const std::size_t list = 4 + 8 + 12 + 8;
  const unsigned char unknown[] = {0xE7, 3, 0, 0, 5, 0, 0, 0, 9, 9, 9, 9, 9};  // code 999, 5 bytes
  bytes.insert(bytes.begin() + list, std::begin(unknown), std::end(unknown));
  LoadObject(Write("unknown.vxm", bytes).c_str(), 2);
  ASSERT_EQ(Error(), 0);
  ExpectSameObject(*object3d::ObjectAt(1), *object3d::ObjectAt(2));
}

TEST_F(VxmTest, SavingRefusesOtherNamesAndExistingFiles) {
  MakeObjectBox(1, 1, 1, 1);
  SaveObject((dir + "/box.x").c_str(), 1);
  EXPECT_EQ(Error(), 7030);
  SaveObject((dir + "/box.VXM").c_str(), 1);
  EXPECT_EQ(Error(), 0);
  SaveObject((dir + "/box.VXM").c_str(), 1);
  EXPECT_EQ(Error(), 106);
  SaveObject((dir + "/no/such/folder/box.vxm").c_str(), 1);
  EXPECT_EQ(Error(), 7018);
  SaveObject((dir + "/none.vxm").c_str(), 5);
  EXPECT_EQ(Error(), 7008);
}

TEST_F(VxmTest, TruncatedAndCorruptedFilesNeverHarm) {
  LoadObject((kModels + "glTF2/simple_skin/simple_skin.gltf").c_str(), 1);
  SaveObject((dir + "/whole.vxm").c_str(), 1);
  const std::vector<unsigned char> whole = Bytes(dir + "/whole.vxm");
  ASSERT_GT(whole.size(), 100u);
  std::vector<unsigned char> wrong = whole;
  wrong[5] = 'X';  // the magic text
  LoadObject(Write("magic.vxm", wrong).c_str(), 2);
  EXPECT_EQ(Error(), 7018);
  EXPECT_EQ(ObjectExist(2), 0);
  // Each cut and each byte set to 0xFF either fails with 7018 or makes a whole object.
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::vector<unsigned char> bad = whole;
    bad[at] = 0xFF;
    for (const auto& bytes : {std::vector<unsigned char>(whole.begin(), whole.begin() + at), bad}) {
      LoadObject(Write("bad.vxm", bytes).c_str(), 2);
      const int error = Error();
      ASSERT_TRUE(error == 0 || error == 7018) << at;
      ASSERT_EQ(ObjectExist(2), error == 0 ? 1 : 0) << at;
      if (error == 0) DeleteObject(2);
    }
  }
}

}  // namespace
}  // namespace vanta::test
