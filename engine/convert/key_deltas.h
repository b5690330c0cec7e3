// The per-frame change from each animation key to the next, which key evaluation follows
// between keys (the last key keeps a zero delta; keys at one time keep theirs zero).
#pragma once

#include <vector>

#include "engine/object3d/records.h"

namespace vanta::convert {

inline void SetPositionDeltas(std::vector<object3d::PositionKey>& keys) {
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (keys[i + 1].time > keys[i].time)
      keys[i].delta = (keys[i + 1].value - keys[i].value) *
                      (1.0f / static_cast<float>(keys[i + 1].time - keys[i].time));
}

inline void SetMatrixDeltas(std::vector<object3d::MatrixKey>& keys) {
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    if (keys[i + 1].time <= keys[i].time) continue;
    const float steps = static_cast<float>(keys[i + 1].time - keys[i].time);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        keys[i].delta.m[r][c] = (keys[i + 1].value.m[r][c] - keys[i].value.m[r][c]) / steps;
  }
}

}  // namespace vanta::convert
