// Each solid's faces are cut by the other's tree and kept by the side they land on. Only faces
// whose bounds reach the other solid's bounds are cut at all: the rest are outside it.
#include "engine/csg/boolean.h"

#include "engine/csg/bsp_tree.h"

namespace vanta::csg {

namespace {

// What is kept of one solid's surface against the other.
struct Keep {
  CoplanarRule rule;
  bool inside;  // keep the part inside the other solid (else the part outside)
  bool flip;    // the kept part faces the other way in the result
};

struct Recipe {
  Keep a, b;
  bool useB;  // B's surface is part of the result
};

// Faces the two solids share: a union keeps one of a same-facing pair (A's) and drops opposite
// pairs (the solids are glued there); an intersection keeps A's of a same-facing pair; a
// subtraction keeps A's face where B's faces it from outside and drops it where B's lies on it.
Recipe RecipeFor(Operation operation) {
  switch (operation) {
    case Operation::Union:
      return {{{false, true}, false, false}, {{true, true}, false, false}, true};
    case Operation::Intersection:
      return {{{true, false}, true, false}, {{false, false}, true, false}, true};
    case Operation::Subtract:
      return {{{true, false}, false, false}, {{false, false}, true, true}, true};
    case Operation::Clip:
      return {{{true, false}, false, false}, {}, false};
  }
  return {};
}

// Adds to `result` the kept part of `faces` against the solid `other` (bounds `otherBox`).
void KeepPart(const std::vector<Polygon>& faces, const std::vector<Polygon>& other,
              const Box& otherBox, const Keep& keep, double tolerance,
              std::vector<Polygon>& result) {
  std::vector<Polygon> near, outside, inside;
  for (const Polygon& face : faces) {
    if (BoundsOf(face).Overlaps(otherBox, tolerance))
      near.push_back(face);
    else
      outside.push_back(face);
  }
  if (!near.empty()) BspTree(other, tolerance).Partition(near, keep.rule, outside, inside);
  for (Polygon& p : keep.inside ? inside : outside) {
    if (keep.flip) Flip(p);
    result.push_back(std::move(p));
  }
}

// The faces without slivers (the joins of triangle strips, seams that nearly meet): a sliver's
// plane is noise and would cut the other solid's faces anywhere.
std::vector<Polygon> WithoutSlivers(const std::vector<Polygon>& faces, double tolerance) {
  std::vector<Polygon> kept;
  kept.reserve(faces.size());
  for (const Polygon& face : faces)
    if (!IsSliver(face, tolerance)) kept.push_back(face);
  return kept;
}

}  // namespace

std::vector<Polygon> Combine(const std::vector<Polygon>& a, const std::vector<Polygon>& b,
                             Operation operation, double tolerance) {
  const Recipe recipe = RecipeFor(operation);
  const std::vector<Polygon> solidA = WithoutSlivers(a, tolerance),
                             solidB = WithoutSlivers(b, tolerance);
  std::vector<Polygon> result;
  KeepPart(solidA, solidB, BoundsOf(solidB), recipe.a, tolerance, result);
  if (recipe.useB) KeepPart(solidB, solidA, BoundsOf(solidA), recipe.b, tolerance, result);
  return result;
}

}  // namespace vanta::csg
