// meshoptimizer simplifies to an index count; a vertex target is met by a binary search over
// the share of faces kept, since fewer faces use fewer vertices (almost always: the search
// takes the largest share whose result fits).
#include "platform/gfxutil/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cfloat>

#include "platform/gfxutil/mesh_optimise.h"

namespace vanta::gfxutil {
namespace {

class Simplifier {
 public:
  Simplifier(const Mesh& mesh, bool lockBorder)
      : mesh_(mesh), positions_(Positions(mesh)), groups_(GroupFaces(mesh)),
        options_(lockBorder || groups_.size() > 1 ? meshopt_SimplifyLockBorder : 0) {}

  // Every subset reduced to `share` of its faces (or as far as the simplifier goes).
  std::vector<FaceGroup> Reduce(double share) const {
    std::vector<FaceGroup> reduced = groups_;
    for (FaceGroup& group : reduced) {
      const std::size_t count = group.indices.size();
      const auto target = static_cast<std::size_t>(share * static_cast<double>(count / 3)) * 3;
      std::vector<std::uint32_t> indices(count);
      indices.resize(meshopt_simplify(indices.data(), group.indices.data(), count,
                                      &positions_[0].x, positions_.size(), sizeof(Float3),
                                      std::min(target, count), FLT_MAX, options_, nullptr));
      group.indices = std::move(indices);
    }
    return reduced;
  }

  std::uint32_t VerticesUsed(const std::vector<FaceGroup>& groups) const {
    std::vector<bool> used(mesh_.vertexCount, false);
    std::uint32_t count = 0;
    for (const FaceGroup& group : groups)
      for (const std::uint32_t v : group.indices)
        if (!used[v]) used[v] = true, ++count;
    return count;
  }

  // The largest share of faces whose result uses at most `target` vertices.
  std::vector<FaceGroup> ReduceToVertices(std::uint32_t target) const {
    if (VerticesUsed(groups_) <= target) return groups_;
    std::vector<FaceGroup> best = Reduce(0);
    double fits = 0, tooMany = 1;
    const double step = 1.0 / (mesh_.FaceCount() + 1.0);
    while (tooMany - fits > step) {
      const double middle = (fits + tooMany) / 2;
      std::vector<FaceGroup> reduced = Reduce(middle);
      if (VerticesUsed(reduced) <= target) {
        fits = middle;
        best = std::move(reduced);
      } else {
        tooMany = middle;
      }
    }
    return best;
  }

 private:
  const Mesh& mesh_;
  std::vector<Float3> positions_;
  std::vector<FaceGroup> groups_;
  unsigned options_;
};

}  // namespace

gpu::Result Simplify(const Mesh& source, const SimplifyRequest& request, Mesh& out) {
  const bool known = request.by == SimplifyBy::Vertex || request.by == SimplifyBy::Face;
  if (!known || !Succeeded(CheckMesh(source)) || !source.layout.position.Present())
    return gpu::Result::InvalidCall;
  Mesh reduced = source;
  if (source.FaceCount() > 0) {
    const Simplifier simplifier(source, request.lockBorder);
    const double faceShare = std::min(1.0, static_cast<double>(request.target) / source.FaceCount());
    SetFaces(reduced, request.by == SimplifyBy::Face ? simplifier.Reduce(faceShare)
                                                     : simplifier.ReduceToVertices(request.target));
  }
  const gpu::Result result = OptimiseVertexFetch(reduced);
  if (Succeeded(result)) out = std::move(reduced);
  return result;
}

}  // namespace vanta::gfxutil
