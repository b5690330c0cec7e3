// Which faces a frame marks, on a two-leaf level built by hand: the cluster the eye is in picks
// the leaves it can see, the view frustum drops leaves outside it, and an eye outside every
// cluster sees everything.
#include <gtest/gtest.h>

#include "engine/shared/maths/camera.h"
#include "engine/shared/maths/matrix.h"
#include "engine/world/visibility.h"

namespace vanta::test {
namespace {

using namespace world;

// Level x ≥ 0 is leaf 0 (cluster 0), x < 0 leaf 1 (cluster 1); each holds one face. Cluster 0
// sees only itself, cluster 1 sees both.
struct TwoRooms {
  BspLevel level;
  LevelMesh mesh;
  TwoRooms() {
    level.planes = {{{1, 0, 0}, 0}};
    level.nodes = {{0, {-1, -2}, {-512, -512, -512, 512, 512, 512}}};
    BspLeaf front, back;
    front.cluster = 0;
    front.bounds = {0, -512, -512, 512, 512, 512};
    front.firstLeafFace = 0;
    front.leafFaceCount = 1;
    back.cluster = 1;
    back.bounds = {-512, -512, -512, 0, 512, 512};
    back.firstLeafFace = 1;
    back.leafFaceCount = 1;
    level.leaves = {front, back};
    level.leafFaces = {0, 1};
    level.clusterCount = 2;
    level.clusterBytes = 1;
    level.visibility = {0b01, 0b11};
    for (int i = 0; i < 2; ++i) {
      WorldFace face;
      face.type = BspFaceType::Mesh;  // no back-face test
      face.indexCount = 3;
      mesh.faces.push_back(face);
    }
  }
};

// A camera at `eye` (engine units) looking along `look`.
Frustum View(const maths::Vector3& eye, const maths::Vector3& look) {
  const maths::Matrix view = maths::LookAtLH(eye, {eye.x + look.x, eye.y + look.y, eye.z + look.z}, {0, 1, 0});
  const maths::Matrix projection = maths::PerspectiveFovLH(1.2f, 4.0f / 3, 0.1f, 1000);
  return FrustumOf(maths::Multiply(view, projection).m);
}

TEST(VisibilityTest, TheEyesClusterAndTheFrustumChooseTheFaces) {
  TwoRooms r;
  Visibility v;
  v.Reset(r.mesh);
  const auto mark = [&](Vec3 eye, maths::Vector3 look) {
    v.Update(r.level, r.mesh, {}, eye, eye, View({eye[0], eye[1], eye[2]}, look));
    return std::pair(v.Visible(0), v.Visible(1));
  };
  // Engine x is level x: +x is the front room, which sees only itself.
  EXPECT_EQ(mark({5, 0, 0}, {-1, 0, 0}), std::pair(true, false));
  EXPECT_EQ(mark({-5, 0, 0}, {1, 0, 0}), std::pair(true, true));
  // Looking away from the front room from inside the back one leaves it out.
  EXPECT_EQ(mark({-5, 0, 0}, {-1, 0, 0}), std::pair(false, true));
  // Outside every cluster (a leaf with cluster −1), every leaf in view counts.
  r.level.leaves[0].cluster = -1;
  EXPECT_EQ(mark({5, 0, 0}, {-1, 0, 0}), std::pair(true, true));
}

TEST(VisibilityTest, UpdateTellsWhetherTheMarksChanged) {
  TwoRooms r;
  Visibility v;
  v.Reset(r.mesh);
  const Frustum view = View({5, 0, 0}, {-1, 0, 0});
  EXPECT_TRUE(v.Update(r.level, r.mesh, {}, {5, 0, 0}, {5, 0, 0}, view));
  EXPECT_FALSE(v.Update(r.level, r.mesh, {}, {5, 0, 0}, {5, 0, 0}, view));
  EXPECT_TRUE(v.Update(r.level, r.mesh, {}, {-5, 0, 0}, {-5, 0, 0}, View({-5, 0, 0}, {1, 0, 0})));
}

}  // namespace
}  // namespace vanta::test
