// Row-vector matrix arithmetic for the values the renderer derives from transforms on the CPU
// (products, inverses, points and planes carried from one space into another).
#pragma once

#include <array>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

// a * b: applying a, then b, as row vectors do.
Matrix Multiply(const Matrix& a, const Matrix& b);
Matrix Transpose(const Matrix& m);
// The inverse; identity for a singular matrix.
Matrix Inverse(const Matrix& m);
// (x, y, z, w) * m.
std::array<float, 4> Transform(const std::array<float, 4>& v, const Matrix& m);

}  // namespace vanta::gpu
