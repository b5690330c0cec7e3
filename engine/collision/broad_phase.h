// Which entities of the automatic step may touch a given one, so that the step runs pair tests
// in proportion to the contacts rather than to the square of the entities. Each entity's reach
// is a world box around every shape its pair tests can use (its sphere, its box, its turned
// box), so an entity the grid leaves out fails every pair test with the one asked about.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/collision/state.h"

namespace vanta::collision {

class EntityGrid {
 public:
  // Entities are numbered by their place in `entities`, the order of the walk.
  explicit EntityGrid(const std::vector<Object3D*>& entities);

  // In `out`, ascending: the entities from `from` on whose reach may overlap entity e's.
  void Candidates(std::size_t e, std::size_t from, std::vector<std::size_t>& out);
  // Entity e moved: its reach is taken again.
  void Update(std::size_t e);

 private:
  struct Cells {
    std::int32_t low[3], high[3];
    bool everywhere;  // too large (or not finite) for the grid: a candidate of every entity
  };
  Cells CellsOf(std::size_t e) const;
  template <typename Visit>
  void EachCell(const Cells& cells, Visit visit);
  void Insert(std::size_t e);
  void Remove(std::size_t e);

  const std::vector<Object3D*>& entities_;
  float cell_ = 1;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> grid_;
  std::vector<Cells> cells_;
  std::vector<std::size_t> everywhere_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
};

}  // namespace vanta::collision
