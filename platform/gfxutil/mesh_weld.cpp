// Candidates are found through a hash of grid cells of side `position epsilon` (or of the exact
// position when it is 0), so welding costs about one look-up per vertex.
#include "platform/gfxutil/mesh_weld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace vanta::gfxutil {
namespace {

struct Tolerance {
  VertexComponent component;
  float epsilon;
};

struct CellKey {
  std::int64_t x, y, z;
  bool operator==(const CellKey&) const = default;
};
struct CellHash {
  std::size_t operator()(const CellKey& k) const {
    const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    return std::hash<std::uint64_t>()(u(k.x) * 73856093u ^ u(k.y) * 19349663u ^ u(k.z) * 83492791u);
  }
};

class Welder {
 public:
  Welder(const Mesh& mesh, const WeldEpsilons& epsilons) : mesh_(mesh) {
    const VertexLayout& l = mesh.layout;
    tolerances_ = {{l.position, epsilons.position},   {l.blendWeights, epsilons.blendWeights},
                   {l.normal, epsilons.normal},       {l.pointSize, epsilons.pointSize},
                   {l.diffuse, epsilons.diffuse},     {l.specular, epsilons.specular},
                   {l.tangent, epsilons.tangent},     {l.binormal, epsilons.binormal}};
    for (int set = 0; set < kMaxTexCoordSets; ++set)
      tolerances_.push_back({l.texCoords[set], epsilons.texCoords[set]});
    std::erase_if(tolerances_, [](const Tolerance& t) { return !t.component.Present(); });
    exactBytes_.assign(mesh.stride, false);
    for (const gpu::VertexElement& e : l.elements)
      std::fill_n(exactBytes_.begin() + e.offset, ElementBytes(e.type), true);
    for (const Tolerance& t : tolerances_)
      std::fill_n(exactBytes_.begin() + t.component.offset, ElementBytes(t.component.type), false);
    cell_ = epsilons.position > 0 ? std::max<double>(epsilons.position, FinestCell()) : 0;
  }

  // Each vertex's new index; representatives are numbered in vertex order.
  std::vector<std::uint32_t> Weld(std::uint32_t& kept) {
    std::vector<std::uint32_t> remap(mesh_.vertexCount);
    kept = 0;
    for (std::uint32_t v = 0; v < mesh_.vertexCount; ++v) {
      const Float3 p = ReadFloat3(mesh_, mesh_.layout.position, v);
      const std::uint32_t match = FindMatch(v, p);
      if (match != kDropped) {
        remap[v] = remap[match];
        continue;
      }
      remap[v] = kept++;
      cells_[KeyOf(p)].push_back(v);
    }
    return remap;
  }

 private:
  // Cells wider than the epsilon find the same matches; a cell of 2^-20 of the largest
  // coordinate keeps a tiny epsilon from crowding every vertex into the few clamped cells.
  double FinestCell() const {
    float largest = 0;
    for (std::uint32_t v = 0; v < mesh_.vertexCount; ++v) {
      const Float3 p = ReadFloat3(mesh_, mesh_.layout.position, v);
      for (const float c : {p.x, p.y, p.z})
        if (std::isfinite(c)) largest = std::max(largest, std::fabs(c));
    }
    return std::ldexp(double{largest}, -20);
  }

  std::int64_t CellOf(float coordinate) const {
    if (!std::isfinite(coordinate) || cell_ == 0) {
      return std::bit_cast<std::int32_t>(coordinate == 0 ? 0.0f : coordinate);  // -0 is 0
    }
    return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / cell_), -1e18, 1e18));
  }
  CellKey KeyOf(Float3 p) const { return {CellOf(p.x), CellOf(p.y), CellOf(p.z)}; }

  // An earlier representative equal to v, or kDropped.
  std::uint32_t FindMatch(std::uint32_t v, Float3 p) const {
    const CellKey centre = KeyOf(p);
    const int reach = cell_ == 0 ? 0 : 1;
    for (int dx = -reach; dx <= reach; ++dx)
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dz = -reach; dz <= reach; ++dz) {
          const auto found = cells_.find({centre.x + dx, centre.y + dy, centre.z + dz});
          if (found == cells_.end()) continue;
          for (const std::uint32_t candidate : found->second)
            if (Equal(candidate, v)) return candidate;
        }
    return kDropped;
  }

  bool Equal(std::uint32_t a, std::uint32_t b) const {
    const std::uint8_t *va = mesh_.Vertex(a), *vb = mesh_.Vertex(b);
    for (std::uint32_t i = 0; i < mesh_.stride; ++i)
      if (exactBytes_[i] && va[i] != vb[i]) return false;
    for (const Tolerance& t : tolerances_) {
      const Element ea = ReadElement(t.component.type, va + t.component.offset);
      const Element eb = ReadElement(t.component.type, vb + t.component.offset);
      for (std::uint32_t c = 0; c < ElementComponents(t.component.type); ++c)
        if (!(std::fabs(ea[c] - eb[c]) <= t.epsilon)) return false;
    }
    return true;
  }

  const Mesh& mesh_;
  std::vector<Tolerance> tolerances_;
  std::vector<bool> exactBytes_;  // bytes of elements compared exactly
  double cell_ = 0;  // 0: positions must be equal
  std::unordered_map<CellKey, std::vector<std::uint32_t>, CellHash> cells_;
};

bool Acceptable(const WeldEpsilons& e) {
  const float named[] = {e.position, e.blendWeights, e.normal, e.pointSize,
                         e.diffuse,  e.specular,     e.tangent, e.binormal};
  const auto fine = [](float epsilon) { return std::isfinite(epsilon) && epsilon >= 0; };
  return std::all_of(std::begin(named), std::end(named), fine) &&
         std::all_of(e.texCoords.begin(), e.texCoords.end(), fine);
}

}  // namespace

gpu::Result WeldVertices(Mesh& mesh, const WeldEpsilons& epsilons,
                         std::vector<std::uint32_t>* remap) {
  if (!Succeeded(CheckMesh(mesh)) || !mesh.layout.position.Present() || !Acceptable(epsilons))
    return gpu::Result::InvalidCall;
  std::uint32_t kept = 0;
  std::vector<std::uint32_t> newIndex = Welder(mesh, epsilons).Weld(kept);
  RemapVertices(mesh, newIndex, kept);
  if (remap) *remap = std::move(newIndex);
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
