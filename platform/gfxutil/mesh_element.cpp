// Half floats are converted by hand (round to nearest even), so the codec needs no F16C.
#include "platform/gfxutil/mesh_element.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {
namespace {

namespace dt = gpu::decltype_;

float HalfToFloat(std::uint16_t h) {
  const std::uint32_t sign = static_cast<std::uint32_t>(h & 0x8000) << 16;
  const std::uint32_t exponent = (h >> 10) & 0x1F, mantissa = h & 0x3FF;
  if (exponent == 0) {  // zero or subnormal: mantissa × 2^-24
    const float magnitude = std::ldexp(static_cast<float>(mantissa), -24);
    return sign ? -magnitude : magnitude;
  }
  const std::uint32_t bits = exponent == 0x1F ? sign | 0x7F800000 | (mantissa << 13)
                                              : sign | ((exponent + 112) << 23) | (mantissa << 13);
  return std::bit_cast<float>(bits);
}

std::uint16_t FloatToHalf(float f) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
  const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000);
  const float magnitude = std::fabs(f);
  if (std::isnan(f)) return static_cast<std::uint16_t>(sign | 0x7E00);
  if (magnitude >= 65520.0f) return static_cast<std::uint16_t>(sign | 0x7C00);  // rounds to inf
  if (magnitude < 6.103515625e-05f) {  // subnormal half: units of 2^-24, nearest even
    return static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(
                                                 std::nearbyint(std::ldexp(magnitude, 24))));
  }
  const std::uint32_t m = bits & 0x7FFFFFFF;
  std::uint32_t half = ((m >> 23) - 112) << 10 | ((m >> 13) & 0x3FF);
  const std::uint32_t rest = m & 0x1FFF;
  if (rest > 0x1000 || (rest == 0x1000 && (half & 1))) ++half;  // may carry into the exponent
  return static_cast<std::uint16_t>(sign | half);
}

std::int32_t ClampRound(float v, float low, float high) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(v, low, high)));
}

template <class T>
T Load(const std::uint8_t* bytes, int index) {
  T value;
  std::memcpy(&value, bytes + index * sizeof(T), sizeof(T));
  return value;
}
template <class T>
void Store(std::uint8_t* bytes, int index, T value) {
  std::memcpy(bytes + index * sizeof(T), &value, sizeof(T));
}

// How the integer types map to floats: the stored range and the divisor of normalised types.
struct IntegerKind {
  int bytesPerComponent;  // 1 or 2
  bool isSigned;
  float scale;  // stored value / scale = the float; 1 for raw types
};

bool IntegerKindOf(std::uint8_t type, IntegerKind& kind) {
  switch (type) {
    case dt::UByte4: kind = {1, false, 1}; return true;
    case dt::UByte4N: kind = {1, false, 255}; return true;
    case dt::Short2: case dt::Short4: kind = {2, true, 1}; return true;
    case dt::Short2N: case dt::Short4N: kind = {2, true, 32767}; return true;
    case dt::UShort2N: case dt::UShort4N: kind = {2, false, 65535}; return true;
    default: return false;
  }
}

float ReadInteger(const IntegerKind& kind, const std::uint8_t* bytes, int index) {
  float raw;
  if (kind.bytesPerComponent == 1) raw = bytes[index];
  else if (kind.isSigned) raw = Load<std::int16_t>(bytes, index);
  else raw = Load<std::uint16_t>(bytes, index);
  const float value = raw / kind.scale;
  // Signed normalised values clamp at -1: -32768 and -32767 both read as -1.
  return kind.isSigned && kind.scale > 1 ? std::max(value, -1.0f) : value;
}

void WriteInteger(const IntegerKind& kind, float value, std::uint8_t* bytes, int index) {
  const float scaled = value * kind.scale;
  if (kind.bytesPerComponent == 1) {
    bytes[index] = static_cast<std::uint8_t>(ClampRound(scaled, 0, 255));
  } else if (kind.isSigned) {
    Store(bytes, index, static_cast<std::int16_t>(ClampRound(scaled, -32768, 32767)));
  } else {
    Store(bytes, index, static_cast<std::uint16_t>(ClampRound(scaled, 0, 65535)));
  }
}

}  // namespace

std::uint32_t ElementBytes(std::uint8_t type) {
  switch (type) {
    case dt::Float1: case dt::D3DColor: case dt::UByte4: case dt::Short2: case dt::UByte4N:
    case dt::Short2N: case dt::UShort2N: case dt::Float16x2: return 4;
    case dt::Float2: case dt::Short4: case dt::Short4N: case dt::UShort4N: case dt::Float16x4:
      return 8;
    case dt::Float3: return 12;
    case dt::Float4: return 16;
    default: return 0;
  }
}

std::uint32_t ElementComponents(std::uint8_t type) {
  switch (type) {
    case dt::Float1: return 1;
    case dt::Float2: case dt::Short2: case dt::Short2N: case dt::UShort2N: case dt::Float16x2:
      return 2;
    case dt::Float3: return 3;
    case dt::Float4: case dt::D3DColor: case dt::UByte4: case dt::Short4: case dt::UByte4N:
    case dt::Short4N: case dt::UShort4N: case dt::Float16x4: return 4;
    default: return 0;
  }
}

Element ReadElement(std::uint8_t type, const std::uint8_t* bytes) {
  Element value = {0, 0, 0, 1};
  const int count = static_cast<int>(ElementComponents(type));
  IntegerKind kind;
  if (type == dt::D3DColor) {
    for (int c = 0; c < 3; ++c) value[c] = bytes[2 - c] / 255.0f;
    value[3] = bytes[3] / 255.0f;
  } else if (type == dt::Float16x2 || type == dt::Float16x4) {
    for (int c = 0; c < count; ++c) value[c] = HalfToFloat(Load<std::uint16_t>(bytes, c));
  } else if (IntegerKindOf(type, kind)) {
    for (int c = 0; c < count; ++c) value[c] = ReadInteger(kind, bytes, c);
  } else {
    for (int c = 0; c < count; ++c) value[c] = Load<float>(bytes, c);
  }
  return value;
}

void WriteElement(std::uint8_t type, const Element& value, std::uint8_t* bytes) {
  const int count = static_cast<int>(ElementComponents(type));
  IntegerKind kind;
  if (type == dt::D3DColor) {
    for (int c = 0; c < 3; ++c)
      bytes[2 - c] = static_cast<std::uint8_t>(ClampRound(value[c] * 255, 0, 255));
    bytes[3] = static_cast<std::uint8_t>(ClampRound(value[3] * 255, 0, 255));
  } else if (type == dt::Float16x2 || type == dt::Float16x4) {
    for (int c = 0; c < count; ++c) Store(bytes, c, FloatToHalf(value[c]));
  } else if (IntegerKindOf(type, kind)) {
    for (int c = 0; c < count; ++c) WriteInteger(kind, value[c], bytes, c);
  } else {
    for (int c = 0; c < count; ++c) Store(bytes, c, value[c]);
  }
}

}  // namespace vanta::gfxutil
