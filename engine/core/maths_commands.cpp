// Maths in degrees. Degrees convert with the single-precision factors held as doubles and
// applied in double precision (the position commands use the factor in single precision);
// results are single precision. Conversions to integers out of range give -2147483648.
#include <cmath>
#include <cstdint>
#include <limits>

#include "vanta/commands.h"

namespace vanta {

namespace {

constexpr double kToRadians = static_cast<double>(0.017453292f);
constexpr double kToDegrees = static_cast<double>(57.29578f);
constexpr float kToRadiansSingle = 0.017453292f;
constexpr int kWrapPasses = 10000;

float Result(double value) { return static_cast<float>(value); }

std::int32_t Truncate(float x) {
  constexpr float limit = 2147483648.0f;
  if (!(x > -limit - 1.0f && x < limit)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

}  // namespace

float CosDegrees(float angle) { return Result(std::cos(angle * kToRadians)); }
float SinDegrees(float angle) { return Result(std::sin(angle * kToRadians)); }
float TanDegrees(float angle) { return Result(std::tan(angle * kToRadians)); }
float AcosDegrees(float x) { return Result(std::acos(static_cast<double>(x)) * kToDegrees); }
float AsinDegrees(float x) { return Result(std::asin(static_cast<double>(x)) * kToDegrees); }
float AtanDegrees(float x) { return Result(std::atan(static_cast<double>(x)) * kToDegrees); }
float Atan2Degrees(float y, float x) {
  return Result(std::atan2(static_cast<double>(y), static_cast<double>(x)) * kToDegrees);
}
float CoshDegrees(float angle) { return Result(std::cosh(angle * kToRadians)); }
float SinhDegrees(float angle) { return Result(std::sinh(angle * kToRadians)); }
float TanhDegrees(float angle) { return Result(std::tanh(angle * kToRadians)); }
float SquareRoot(float x) { return std::sqrt(x); }
float Absolute(float x) { return std::fabs(x); }
float Exponential(float x) { return Result(std::exp(static_cast<double>(x))); }
float Ceiling(float x) { return std::ceil(x); }
float Floor(float x) { return std::floor(x); }
float Power(float a, float b) { return Result(std::pow(static_cast<double>(a), static_cast<double>(b))); }
int IntegerPart(float x) { return Truncate(x); }

float WrapValue(float angle) {
  const std::int32_t k = Truncate(angle);
  float v = angle - static_cast<float>(static_cast<std::int64_t>(k) - k % 360);
  for (int pass = 0; pass < kWrapPasses; ++pass) {
    if (v >= 0.0f && v < 360.0f) return v;
    if (v < 0.0f) v += 360.0f;
    if (v >= 360.0f) v -= 360.0f;
  }
  return 0.0f;
}

float CurveValue(float destination, float current, float speed) {
  if (speed < 1.0f) speed = 1.0f;
  return current + (destination - current) / speed;
}

float CurveAngle(float destination, float current, float speed) {
  if (speed < 1.0f) speed = 1.0f;
  const float d = WrapValue(destination), e = WrapValue(current);
  float difference = d - e;
  if (difference < -180.0f) difference = d + 360.0f - e;
  if (difference > 180.0f) difference = d - (e + 360.0f);
  return WrapValue(e + difference / speed);
}

float NewXValue(float x, float angle, float distance) {
  return x + std::sin(angle * kToRadiansSingle) * distance;
}
float NewYValue(float y, float angle, float distance) {
  return y - std::sin(angle * kToRadiansSingle) * distance;
}
float NewZValue(float z, float angle, float distance) {
  return z + std::cos(angle * kToRadiansSingle) * distance;
}

}  // namespace vanta
