// Each solid's surface is kept where it lies inside or outside the other. Only faces that come
// near the other surface are cut (found through the two solids' hierarchies); the rest form
// groups joined edge to edge, and one point-in-solid query places a whole group.
#include "engine/csg/boolean.h"

#include "engine/csg/cut_face.h"
#include "engine/csg/face_groups.h"
#include "engine/csg/overlap.h"
#include "engine/csg/solid.h"

namespace vanta::csg {

namespace {

// Where a piece lying on a face of the other solid counts: true for inside.
struct CoplanarRule {
  bool sameFacingInside;      // the piece faces the way the face does
  bool oppositeFacingInside;  // it faces the other way
};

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

bool Inside(Place place, const CoplanarRule& rule) {
  switch (place) {
    case Place::Outside: return false;
    case Place::Inside: return true;
    case Place::OnSameFacing: return rule.sameFacingInside;
    case Place::OnOppositeFacing: return rule.oppositeFacingInside;
  }
  return false;
}

void Add(Polygon polygon, const Keep& keep, std::vector<Polygon>& result) {
  if (keep.flip) Flip(polygon);
  result.push_back(std::move(polygon));
}

// Adds to `result` the kept pieces of `solid`'s cut faces against `other`, and returns the
// faces it keeps whole; meeting[i] lists the faces of `other` that face i of `solid` comes near.
std::vector<int> KeepPart(const Solid& solid, const Solid& other,
                          const std::vector<std::vector<int>>& meeting, const Keep& keep,
                          double tolerance, std::vector<Polygon>& result) {
  const std::vector<Polygon>& faces = solid.Faces();
  std::vector<bool> apart(faces.size());
  for (std::size_t i = 0; i < faces.size(); ++i) apart[i] = meeting[i].empty();
  int groups = 0;
  const std::vector<int> group = GroupFaces(faces, apart, groups);
  enum : signed char { Unknown = -1 };
  std::vector<signed char> groupInside(static_cast<std::size_t>(groups), Unknown);
  std::vector<int> whole;
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (apart[i]) {
      signed char& inside = groupInside[static_cast<std::size_t>(group[i])];
      if (inside == Unknown) inside = other.Contains(faces[i].vertices[0].position);
      if (bool(inside) == keep.inside) whole.push_back(static_cast<int>(i));
      continue;
    }
    pieces.clear();
    CutFace(faces[i], meeting[i], other, tolerance, pieces);
    for (Piece& piece : pieces)
      if (Inside(piece.place, keep.rule) == keep.inside) Add(std::move(piece.polygon), keep, result);
  }
  return whole;
}

// Moves the faces `whole` names out of `solid` into `result`.
void AddWhole(Solid& solid, const std::vector<int>& whole, const Keep& keep,
              std::vector<Polygon>& result) {
  std::vector<Polygon> faces = solid.TakeFaces();
  for (int i : whole) Add(std::move(faces[static_cast<std::size_t>(i)]), keep, result);
}

// The solid's faces without slivers (the joins of triangle strips, seams that nearly meet): a
// sliver's plane is noise and would cut the other solid's faces anywhere.
Solid SolidOf(std::vector<Polygon> faces, double tolerance) {
  std::erase_if(faces, [&](const Polygon& face) { return IsSliver(face, tolerance); });
  return Solid(std::move(faces), tolerance);
}

}  // namespace

std::vector<Polygon> Combine(std::vector<Polygon> a, std::vector<Polygon> b, Operation operation,
                             double tolerance) {
  const Recipe recipe = RecipeFor(operation);
  Solid solidA = SolidOf(std::move(a), tolerance), solidB = SolidOf(std::move(b), tolerance);
  std::vector<std::vector<int>> meetingA(solidA.Faces().size()), meetingB(solidB.Faces().size());
  solidA.Tree().Pairs(solidB.Tree(), tolerance, [&](int i, int j) {
    if (!Meet(solidA.Faces()[static_cast<std::size_t>(i)], solidB.Faces()[static_cast<std::size_t>(j)],
              tolerance))
      return;
    meetingA[static_cast<std::size_t>(i)].push_back(j);
    meetingB[static_cast<std::size_t>(j)].push_back(i);
  });
  std::vector<Polygon> result;
  const std::vector<int> wholeA = KeepPart(solidA, solidB, meetingA, recipe.a, tolerance, result);
  const std::vector<int> wholeB =
      recipe.useB ? KeepPart(solidB, solidA, meetingB, recipe.b, tolerance, result) : std::vector<int>{};
  AddWhole(solidA, wholeA, recipe.a, result);
  AddWhole(solidB, wholeB, recipe.b, result);
  return result;
}

}  // namespace vanta::csg
