// A cursor over an X object's member numbers: counts are taken only when that many values can
// follow, so a hostile count fails instead of making a huge allocation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/shared/maths/maths.h"

namespace vanta::convert::x {

class Numbers {
 public:
  explicit Numbers(const std::vector<double>& values) : v_(values) {}

  bool Ok() const { return ok_; }
  double Next() {
    if (at_ >= v_.size()) {
      ok_ = false;
      return 0;
    }
    return v_[at_++];
  }
  float Float() { return static_cast<float>(Next()); }
  std::uint32_t Uint() {
    const double d = Next();
    if (!(d >= 0 && d <= 4294967295.0)) ok_ = false;
    return ok_ ? static_cast<std::uint32_t>(d) : 0;
  }
  // A count of items of `each` values that the remaining values can hold.
  std::uint32_t Count(std::size_t each) {
    const std::uint32_t n = Uint();
    if (n > (v_.size() - at_) / (each ? each : 1)) ok_ = false;
    return ok_ ? n : 0;
  }
  maths::Vector3 Vector() {
    const float x = Float(), y = Float();
    return {x, y, Float()};
  }
  maths::Matrix Matrix() {
    maths::Matrix m;
    for (auto& row : m.m)
      for (float& value : row) value = Float();
    return m;
  }

 private:
  const std::vector<double>& v_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace vanta::convert::x
