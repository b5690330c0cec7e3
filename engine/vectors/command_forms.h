// The shapes most commands share, for vectors and matrices alike: read or write one value,
// copy, and results computed from one or two operands. Each form checks its operands
// (operands.h) and computes into a temporary before writing, so a result may be an operand.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "engine/shared/maths/types.h"
#include "engine/vectors/operands.h"

namespace vanta::vectors {

// How the runtime error messages name the operands of each form.
struct OperandWords {
  const char *self, *result, *source, *destination, *a, *b;
};
inline constexpr OperandWords VectorWords{
    "vector", "result vector", "source vector", "destination vector", "vector a", "vector b"};
inline constexpr OperandWords MatrixWords{
    "matrix", "result matrix", "source matrix", "destination matrix", "matrix a", "matrix b"};

template <class T>
inline constexpr bool IsMatrix = KindOf<T> == Kind::Matrix;
template <class T>
inline constexpr Family FamilyOf = IsMatrix<T> ? Family::Matrix : Family::Vector;
template <class T>
inline constexpr const OperandWords& WordsOf = IsMatrix<T> ? MatrixWords : VectorWords;

// The value under id, or null after a reported failure.
template <class T>
T* One(const char* command, std::int32_t id) {
  const auto found = Fetch(command, FamilyOf<T>, Operand<T>{id, WordsOf<T>.self});
  return found ? std::get<0>(*found) : nullptr;
}

template <class T>
void Store(const char* command, std::int32_t id, const T& value) {
  if (T* target = One<T>(command, id)) *target = value;
}

// f of the value under id, or zero when the command fails.
template <class T, class F>
auto Read(const char* command, std::int32_t id, F f) {
  const T* value = One<T>(command, id);
  return value ? f(*value) : decltype(f(*value)){};
}

// f of the values under a and b, or zero when the command fails.
template <class T, class F>
auto ReadPair(const char* command, std::int32_t a, std::int32_t b, F f) {
  const auto found =
      Fetch(command, FamilyOf<T>, Operand<T>{a, WordsOf<T>.a}, Operand<T>{b, WordsOf<T>.b});
  return found ? f(*std::get<0>(*found), *std::get<1>(*found))
               : decltype(f(std::declval<T>(), std::declval<T>())){};
}

// The value under id becomes f of itself.
template <class T, class F>
void Update(const char* command, std::int32_t id, F f) {
  if (T* value = One<T>(command, id)) *value = f(*value);
}

template <class T>
void Copy(const char* command, std::int32_t destination, std::int32_t source) {
  if (const auto found =
          Fetch(command, FamilyOf<T>, Operand<T>{destination, WordsOf<T>.destination},
                Operand<T>{source, WordsOf<T>.source})) {
    const auto [to, from] = *found;
    *to = *from;
  }
}

// result = f(source).
template <class T, class F>
void Unary(const char* command, std::int32_t result, std::int32_t source, F f) {
  if (const auto found = Fetch(command, FamilyOf<T>, Operand<T>{result, WordsOf<T>.result},
                               Operand<T>{source, WordsOf<T>.source})) {
    const auto [to, from] = *found;
    *to = f(*from);
  }
}

// result = f(a, b).
template <class T, class F>
void Binary(const char* command, std::int32_t result, std::int32_t a, std::int32_t b, F f) {
  if (const auto found = Fetch(command, FamilyOf<T>, Operand<T>{result, WordsOf<T>.result},
                               Operand<T>{a, WordsOf<T>.a}, Operand<T>{b, WordsOf<T>.b})) {
    const auto [to, x, y] = *found;
    *to = f(*x, *y);
  }
}

}  // namespace vanta::vectors
