// Bullet's side: a collision world (dynamic AABB tree broadphase) with the terrain as a BVH
// triangle mesh and the movers as spheres and boxes; each frame the movers are placed, the world
// finds every contact and each mover is pushed out along the contact normals, then the pixels'
// rays are tested against the terrain.
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/collision/scene.h"
#include "bench/collision/worlds.h"

namespace vanta::bench {

namespace {

constexpr int kTerrainGroup = 1, kMoverGroup = 2;

struct BulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<TerrainStrip> strips;
  btTriangleIndexVertexArray terrainMesh;
  std::unique_ptr<btBvhTriangleMeshShape> terrainShape;
  btCollisionObject terrain;
  btSphereShape ball{kMoverRadius};
  btBoxShape box{btVector3(kMoverRadius, kMoverRadius, kMoverRadius)};
  std::vector<std::unique_ptr<btCollisionObject>> movers;
};

std::unique_ptr<BulletWorld> world;

btVector3 B(const Point& p) { return {p[0], p[1], p[2]}; }

// The ray through pixel (x, y) of the camera, as a direction.
btVector3 RayThrough(int x, int y) {
  const btVector3 forward = (B(kLookAt) - B(kEye)).normalized();
  const btVector3 right = btVector3(0, 1, 0).cross(forward).normalized();
  const btVector3 up = forward.cross(right);
  const float h = std::tan(kFieldOfView / 2);
  const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
  const float sx = (static_cast<float>(x) - kWidth / 2.0f) / (kWidth / 2.0f) * h * aspect;
  const float sy = (kHeight / 2.0f - static_cast<float>(y)) / (kHeight / 2.0f) * h;
  return forward + right * sx + up * sy;
}

}  // namespace

void BuildBulletWorld() {
  world = std::make_unique<BulletWorld>();
  BulletWorld& w = *world;
  for (int strip = 0; strip < kStrips; ++strip) w.strips.push_back(MakeTerrainStrip(strip));
  for (const TerrainStrip& s : w.strips) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(s.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint16_t);
    part.m_numVertices = static_cast<int>(s.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(s.vertices.data());
    part.m_vertexStride = sizeof(Point);
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    w.terrainMesh.addIndexedMesh(part, PHY_SHORT);
  }
  w.terrainShape = std::make_unique<btBvhTriangleMeshShape>(&w.terrainMesh, true);
  w.terrain.setCollisionShape(w.terrainShape.get());
  w.world.addCollisionObject(&w.terrain, kTerrainGroup, kMoverGroup);
  for (int i = 0; i < kMovers; ++i) {
    auto mover = std::make_unique<btCollisionObject>();
    mover->setCollisionShape(MoverIsBall(i) ? static_cast<btCollisionShape*>(&w.ball) : &w.box);
    mover->getWorldTransform().setOrigin(B(MoverPosition(i, 0)));
    mover->setUserIndex(i);
    w.world.addCollisionObject(mover.get(), kMoverGroup, kTerrainGroup | kMoverGroup);
    w.movers.push_back(std::move(mover));
  }
}

int BulletFrame(int frame) {
  BulletWorld& w = *world;
  for (int i = 0; i < kMovers; ++i)
    w.movers[static_cast<std::size_t>(i)]->getWorldTransform().setOrigin(B(MoverPosition(i, frame)));
  w.world.performDiscreteCollisionDetection();
  // Slide: each mover in a contact moves out along the normal by the depth.
  for (int m = 0; m < w.dispatcher.getNumManifolds(); ++m) {
    btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
    auto* a = const_cast<btCollisionObject*>(manifold->getBody0());
    for (int c = 0; c < manifold->getNumContacts(); ++c) {
      const btManifoldPoint& point = manifold->getContactPoint(c);
      if (point.getDistance() >= 0) continue;
      if (a != &w.terrain)
        a->getWorldTransform().getOrigin() -= point.m_normalWorldOnB * point.getDistance();
    }
  }
  int picked = 0;
  for (const auto& pixel : PickPixels(frame)) {
    const btVector3 from = B(kEye), to = from + RayThrough(pixel[0], pixel[1]) * 3000;
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    hit.m_collisionFilterGroup = kMoverGroup;
    hit.m_collisionFilterMask = kTerrainGroup;
    w.world.rayTest(from, to, hit);
    picked += hit.hasHit();
  }
  return picked;
}

void FreeBulletWorld() { world.reset(); }

}  // namespace vanta::bench
