// Row-vector matrix arithmetic (see renderer_matrices.h).
#include "platform/gpu/renderer_matrices.h"

#include <cmath>

namespace vanta::gpu {

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
      out.m[row][column] = sum;
    }
  }
  return out;
}

Matrix Transpose(const Matrix& m) {
  Matrix out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) out.m[row][column] = m.m[column][row];
  }
  return out;
}

// Gauss-Jordan elimination with partial pivoting, in double precision.
Matrix Inverse(const Matrix& m) {
  double a[4][8];
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      a[row][column] = m.m[row][column];
      a[row][column + 4] = row == column ? 1.0 : 0.0;
    }
  }
  for (int column = 0; column < 4; ++column) {
    int pivot = column;
    for (int row = column + 1; row < 4; ++row) {
      if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
    }
    if (a[pivot][column] == 0.0) return Matrix{};
    if (pivot != column) {
      for (int k = 0; k < 8; ++k) std::swap(a[pivot][k], a[column][k]);
    }
    const double scale = 1.0 / a[column][column];
    for (int k = 0; k < 8; ++k) a[column][k] *= scale;
    for (int row = 0; row < 4; ++row) {
      if (row == column || a[row][column] == 0.0) continue;
      const double factor = a[row][column];
      for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[column][k];
    }
  }
  Matrix out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      out.m[row][column] = static_cast<float>(a[row][column + 4]);
    }
  }
  return out;
}

std::array<float, 4> Transform(const std::array<float, 4>& v, const Matrix& m) {
  std::array<float, 4> out{};
  for (int column = 0; column < 4; ++column) {
    for (int k = 0; k < 4; ++k) out[column] += v[k] * m.m[k][column];
  }
  return out;
}

}  // namespace vanta::gpu
