// A 48 x 48 sphere subtracted from a 50 x 100 sphere (10,000 triangles) through
// CsgSubtractObject, and the same triangles subtracted by CGAL's corefinement (exact predicates),
// best of three rounds each. Prints both times and the ratio engine / CGAL.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Surface_mesh.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/module_table.h"
#include "vanta/vanta.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SurfaceMesh = CGAL::Surface_mesh<Kernel::Point_3>;
using Clock = std::chrono::steady_clock;

constexpr int Rounds = 3;

void MakeOperands() {
  vanta::MakeObjectSphere(1, 4, 50, 100);
  vanta::MakeObjectSphere(2, 2.5f, 48, 48);
  vanta::PositionObject(2, 1.1f, 0.7f, 0.4f);
}

// Object `id`'s strip as a closed surface mesh in world space: places closer than 1e-5 made one,
// triangles that collapse dropped (the poles and the joins between rows).
SurfaceMesh ToSurfaceMesh(int id, float dx, float dy, float dz) {
  vanta::LockVertexDataForLimb(id, 0);
  SurfaceMesh mesh;
  std::map<std::tuple<long, long, long>, SurfaceMesh::Vertex_index> places;
  std::vector<SurfaceMesh::Vertex_index> place;
  for (int v = 0; v < vanta::VertexDataVertexCount(); ++v) {
    const double x = vanta::VertexDataPositionX(v) + dx, y = vanta::VertexDataPositionY(v) + dy,
                 z = vanta::VertexDataPositionZ(v) + dz;
    const auto key = std::make_tuple(std::lround(x * 1e5), std::lround(y * 1e5), std::lround(z * 1e5));
    auto found = places.find(key);
    if (found == places.end()) found = places.emplace(key, mesh.add_vertex({x, y, z})).first;
    place.push_back(found->second);
  }
  const int n = vanta::VertexDataIndexCount();
  for (int i = 0; i + 2 < n; ++i) {
    const auto a = place[std::size_t(vanta::IndexData(i + (i & 1)))],
               b = place[std::size_t(vanta::IndexData(i + 1 - (i & 1)))],
               c = place[std::size_t(vanta::IndexData(i + 2))];
    if (a != b && b != c && c != a) mesh.add_face(a, b, c);
  }
  vanta::UnlockVertexData();
  return mesh;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  vanta::WireModules();
  MakeOperands();
  SurfaceMesh big = ToSurfaceMesh(1, 0, 0, 0), small = ToSurfaceMesh(2, 1.1f, 0.7f, 0.4f);
  std::printf("operands: %zu and %zu triangles\n", big.number_of_faces(), small.number_of_faces());

  double engine = 1e30, peer = 1e30;
  int engineTriangles = 0;
  std::size_t peerTriangles = 0;
  for (int round = 0; round < Rounds; ++round) {
    MakeOperands();
    const auto start = Clock::now();
    vanta::CsgSubtractObject(1, 2);
    engine = std::min(engine, Seconds(start));
    vanta::LockVertexDataForLimb(1, 0);
    engineTriangles = vanta::VertexDataIndexCount() / 3;
    vanta::UnlockVertexData();
    vanta::DeleteObject(1);
    vanta::DeleteObject(2);

    SurfaceMesh a = big, b = small, result;
    const auto peerStart = Clock::now();
    const bool done = CGAL::Polygon_mesh_processing::corefine_and_compute_difference(a, b, result);
    peer = std::min(peer, Seconds(peerStart));
    peerTriangles = done ? result.number_of_faces() : 0;
  }
  std::printf("engine CsgSubtractObject: %.4f s (%d triangles)\n", engine, engineTriangles);
  std::printf("CGAL corefinement:        %.4f s (%zu triangles)\n", peer, peerTriangles);
  std::printf("ratio engine / CGAL: %.3f (goal: at most 1)\n", engine / peer);
  return 0;
}
