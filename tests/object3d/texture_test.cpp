// Images on objects, with the engine open: the texture each mesh holds, what deleting the image
// or resetting the display does to it, and the image errors.
#include <cstdint>
#include <vector>

#include "engine/display/services.h"
#include "engine/image/image_data.h"
#include "engine/image/services.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/object_state.h"
#include "tests/core/open_engine_test.h"
#include "tests/object3d/object_fixture.h"

namespace vanta::test {
namespace {

class TextureTest : public OpenEngineTest {
 protected:
  static void MakeImage(int id, std::uint32_t colour) {
    const std::vector<std::uint32_t> pixels(16, colour);
    image::SetImageData(id, 4, 4, 32, reinterpret_cast<const unsigned char*>(pixels.data()),
                        pixels.size() * 4);
  }
  std::int32_t Error() {
    const std::int32_t number = slot;
    slot = 0;
    return number;
  }
};

TEST_F(TextureTest, TextureObjectPutsTheImageOnAStageOfEveryMesh) {
  MakeImage(1, 0xFFFF0000u);
  MakeObjectBox(1, 1, 1, 1);
  EXPECT_EQ(RootMesh(1).textures.at(0).imageId, 0);  // shapes start without an image
  TextureObject(1, 1);
  EXPECT_EQ(Error(), 0);
  EXPECT_EQ(RootMesh(1).textures[0].imageId, 1);
  EXPECT_EQ(RootMesh(1).textures[0].texture.get(), image::GetImageTexture(1));
  TextureObject(1, 1, 3);
  ASSERT_EQ(RootMesh(1).textures.size(), 4u);
  EXPECT_EQ(RootMesh(1).textures[3].imageId, 1);
  EXPECT_EQ(RootMesh(1).textures[1].imageId, 0);

  TextureObject(1, 2);
  EXPECT_EQ(Error(), 502);
  TextureObject(1, 0);
  EXPECT_EQ(Error(), 501);
  EXPECT_EQ(RootMesh(1).textures[0].imageId, 1);
}

TEST_F(TextureTest, AMeshKeepsItsTextureAfterTheImageIsDeleted) {
  MakeImage(1, 0xFF00FF00u);
  MakeObjectSphere(1, 1);
  TextureObject(1, 1);
  gpu::BaseTexture* texture = RootMesh(1).textures[0].texture.get();
  DeleteImage(1);
  EXPECT_EQ(texture->GetLevelCount(), 1u);  // still alive: the mesh holds it
  DeleteObject(1);
}

TEST_F(TextureTest, ObjectFromMeshTakesTheImageGiven) {
  MakeImage(7, 0xFF0000FFu);
  MakeObjectBox(1, 1, 1, 1);
  object3d::StoreMesh(1, object3d::CopyMesh(RootMesh(1)));
  MakeObjectFromMesh(2, 1, 7);
  EXPECT_EQ(Error(), 0);
  EXPECT_EQ(RootMesh(2).textures[0].texture.get(), image::GetImageTexture(7));
}

TEST_F(TextureTest, ADisplayResetLetsTexturesGoAndTakesThemFromTheImagesAgain) {
  MakeImage(1, 0xFFFF0000u);
  MakeObjectBox(1, 1, 1, 1);
  TextureObject(1, 1);
  ResetDisplay(640, 480, 32);
  // The image module lets its images go on a reset, so the mesh has none to take back.
  EXPECT_EQ(image::GetImageTexture(1), nullptr);
  EXPECT_EQ(RootMesh(1).textures[0].texture.get(), nullptr);
  EXPECT_EQ(RootMesh(1).textures[0].imageId, 1);
  EXPECT_EQ(object3d::State().device, display::GetDevice());
}

}  // namespace
}  // namespace vanta::test
