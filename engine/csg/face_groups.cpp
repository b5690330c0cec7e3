// Union-find over the edges the member faces share. Positions are matched exactly: the faces of
// one mesh that share a corner share its coordinates bit for bit.
#include "engine/csg/face_groups.h"

#include <cstdint>
#include <functional>

#include "engine/csg/flat_map.h"

namespace vanta::csg {

namespace {

// Finds the root of i by path halving: each step points the current entry at its grandparent, so
// later look-ups walk shorter chains.
int Root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) {
    int& p = parent[static_cast<std::size_t>(i)];
    p = parent[static_cast<std::size_t>(p)];
    i = p;
  }
  return i;
}

}  // namespace

std::vector<int> GroupFaces(const std::vector<Polygon>& faces, const std::vector<bool>& member,
                            int& count) {
  // Each exact position gets a small number in order of first sight, so the edge key fits both
  // ends in one 64-bit value, with the start in the high 32 bits and the end in the low 32.
  FlatMap<Point, int, PointHash> places(faces.size() / 2);
  FlatMap<std::uint64_t, int, std::hash<std::uint64_t>> edges(3 * faces.size() / 2);  // -> face
  auto place = [&](Point p) { return *places.TryEmplace(p, int(places.Size())).first; };
  auto key = [](int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
  };
  std::vector<int> parent(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    parent[f] = static_cast<int>(f);
    if (!member[f]) continue;
    const std::vector<Vertex>& corners = faces[f].vertices;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const int from = place(corners[i].position),
                to = place(corners[(i + 1) % corners.size()].position);
      // A neighbour runs a shared edge the other way, so this edge from→to is looked up as
      // to→from. When found, the two roots are joined; otherwise the edge is recorded. For faces
      // (A,B,C) and (C,B,D), the second face's C→B finds face 0's B→C.
      if (const int* other = edges.Find(key(to, from)))
        parent[static_cast<std::size_t>(Root(parent, *other))] = Root(parent, int(f));
      else
        edges.TryEmplace(key(from, to), int(f));
    }
  }
  std::vector<int> group(faces.size(), -1);
  std::vector<int> number(faces.size(), -1);
  count = 0;
  // Groups are numbered in order of each root's first member face. For example, members 0, 1 and
  // 2, with 0 and 2 joined, give groups 0, 1 and 0, and count 2.
  for (std::size_t f = 0; f < faces.size(); ++f) {
    if (!member[f]) continue;
    int& n = number[static_cast<std::size_t>(Root(parent, int(f)))];
    if (n < 0) n = count++;
    group[f] = n;
  }
  return group;
}

}  // namespace vanta::csg
