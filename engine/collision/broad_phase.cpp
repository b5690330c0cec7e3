// The entity grid: cells twice the median reach wide, keyed by their packed coordinates.
#include "engine/collision/broad_phase.h"

#include <algorithm>
#include <cmath>

#include "engine/collision/box_test.h"
#include "engine/collision/pair_test.h"

namespace vanta::collision {

namespace {

constexpr std::int64_t MostCells = 4096;  // an entity spanning more is checked with everything
// Cell indices are clamped to ±CellLimit, so each index plus CellLimit lies in 0..2^21−2, fits 21
// bits, and three such parts fit one 64-bit key.
constexpr std::int32_t CellLimit = (1 << 20) - 1;

struct Reach {
  Vector3 low, high;
};

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Times(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

void Widen(Reach& r, const Vector3& centre, const Vector3& half) {
  r.low = maths::Minimize(r.low, centre - half);
  r.high = maths::Maximize(r.high, centre + half);
}

// The union of three shapes: the unturned box at the position, the sphere and the turned box.
Reach ReachOf(const Object3D& o) {
  // The box at the position, as the axis-aligned test places it.
  const Vector3 p = o.position + Times(o.boxMin, o.scale), q = o.position + Times(o.boxMax, o.scale);
  Reach r{maths::Minimize(p, q), maths::Maximize(p, q)};
  // The sphere round the collision centre.
  const float radius = std::fabs(o.baseSize * (o.scale.x + o.scale.y + o.scale.z) / 3.0f);
  Widen(r, o.position + CentreOffset(o), {radius, radius, radius});
  // The turned box round the world position, whatever its turn.
  const Vector3 half = Abs(Times((o.boxMax - o.boxMin) * 0.5f, o.scale));
  const Vector3 centre = WorldPosition(o) + maths::TransformNormal(
      Times(o.boxMin + (o.boxMax - o.boxMin) * 0.5f, o.scale), BoxRotation(o));
  // The length of the half extents is half the box's diagonal. A cube of that half-width around
  // the centre holds the box at any rotation.
  const float extent = maths::Length(half);
  Widen(r, centre, {extent, extent, extent});
  return r;
}

float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Floor division, so negative coordinates round down: with cell 2, −0.5 gives −1 and 3.9 gives 1.
std::int32_t CellIndex(float coordinate, float cell) {
  const float c = std::floor(coordinate / cell);
  return static_cast<std::int32_t>(std::clamp(c, -static_cast<float>(CellLimit),
                                              static_cast<float>(CellLimit)));
}

std::uint64_t Key(std::int32_t x, std::int32_t y, std::int32_t z) {
  const auto part = [](std::int32_t v) { return static_cast<std::uint64_t>(v + CellLimit) & 0x1FFFFF; };
  return part(x) << 42 | part(y) << 21 | part(z);
}

}  // namespace

// The cell is twice the median of the entities' largest reach extents, skipping extents that are
// not finite. For extents {1, 4, 2}, the median is 2, so the cell is 4. With no finite extent the
// cell stays 1, and it is never below 1e-3.
EntityGrid::EntityGrid(const std::vector<Object3D*>& entities) : entities_(entities) {
  std::vector<float> extents;
  for (const Object3D* o : entities) {
    const Reach r = ReachOf(*o);
    const float extent = std::max({r.high.x - r.low.x, r.high.y - r.low.y, r.high.z - r.low.z});
    if (std::isfinite(extent)) extents.push_back(extent);
  }
  if (!extents.empty()) {
    // For an even count this takes the upper median: index 2 of 4.
    auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    cell_ = std::max(2.0f * *middle, 1e-3f);
  }
  cells_.resize(entities.size());
  seen_.assign(entities.size(), 0);
  for (std::size_t e = 0; e < entities.size(); ++e) Insert(e);
}

// The reach is read afresh from the entity's current fields. The cell count is a product of spans
// in 64 bits, so wide spans cannot overflow.
EntityGrid::Cells EntityGrid::CellsOf(std::size_t e) const {
  const Reach r = ReachOf(*entities_[e]);
  Cells c{};
  std::int64_t count = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = Axis(r.low, axis), high = Axis(r.high, axis);
    if (!std::isfinite(low) || !std::isfinite(high)) return Cells{{}, {}, true};
    c.low[axis] = CellIndex(low, cell_);
    c.high[axis] = CellIndex(high, cell_);
    count *= std::int64_t{c.high[axis]} - c.low[axis] + 1;
  }
  // For example, spans of 17×16×16 give 4352 cells, above 4096, so the entity goes in the
  // everywhere list.
  c.everywhere = count > MostCells;
  return c;
}

template <typename Visit>
void EntityGrid::EachCell(const Cells& c, Visit visit) {
  for (std::int32_t x = c.low[0]; x <= c.high[0]; ++x)
    for (std::int32_t y = c.low[1]; y <= c.high[1]; ++y)
      for (std::int32_t z = c.low[2]; z <= c.high[2]; ++z) visit(Key(x, y, z));
}

// The cells are stored so that Remove later clears exactly the lists this call filled, even after
// the entity has moved.
void EntityGrid::Insert(std::size_t e) {
  cells_[e] = CellsOf(e);
  if (cells_[e].everywhere)
    everywhere_.push_back(e);
  else
    EachCell(cells_[e], [&](std::uint64_t key) { grid_[key].push_back(e); });
}

// This works from the stored cells, not the current reach, so Update must remove before it
// reinserts. Emptied lists stay in the map.
void EntityGrid::Remove(std::size_t e) {
  const auto drop = [e](std::vector<std::size_t>& list) {
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
  };
  if (cells_[e].everywhere)
    drop(everywhere_);
  else
    EachCell(cells_[e], [&](std::uint64_t key) { drop(grid_[key]); });
}

void EntityGrid::Update(std::size_t e) {
  Remove(e);
  Insert(e);
}

// The query uses e's current reach. e itself may appear in the output, so callers must skip it.
void EntityGrid::Candidates(std::size_t e, std::size_t from, std::vector<std::size_t>& out) {
  out.clear();
  const Cells mine = CellsOf(e);
  if (mine.everywhere) {
    for (std::size_t f = from; f < entities_.size(); ++f) out.push_back(f);
    return;
  }
  // Each call gets a new stamp so an entity found in several cells is taken only once. When the
  // stamp wraps to 0, every mark is cleared and the stamp restarts at 1.
  if (++stamp_ == 0) std::fill(seen_.begin(), seen_.end(), 0), stamp_ = 1;
  const auto take = [&](std::size_t f) {
    if (f >= from && seen_[f] != stamp_) seen_[f] = stamp_, out.push_back(f);
  };
  for (std::size_t f : everywhere_) take(f);
  EachCell(mine, [&](std::uint64_t key) {
    const auto found = grid_.find(key);
    if (found != grid_.end())
      for (std::size_t f : found->second) take(f);
  });
  // Sorting makes the candidates follow the walk order of the entities.
  std::sort(out.begin(), out.end());
}

}  // namespace vanta::collision
