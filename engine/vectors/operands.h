// Operand checking shared by every command: each command names its operands by id, and they
// are checked before anything is computed.
//
// First every operand that holds a value of another kind fails the command with 7801. Then
// the operands are looked up in the order given (the written operand first); the first missing
// one fails the command with 7801, or 7802 when it is a matrix operand of a matrix command,
// followed by the runtime error "<command> - <operand word> does not exist". Nothing is
// reported before PassCoreData, but the command still fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "engine/vectors/store.h"

namespace vanta::vectors {

inline constexpr int VectorError = 7801;
inline constexpr int MatrixError = 7802;

// Whether the command works on vectors or on matrices: decides how a missing matrix is reported.
enum class Family { Vector, Matrix };

template <class T>
struct Operand {
  std::int32_t id;
  const char* word;  // "result vector", "matrix a", ...
};

struct OperandCheck {
  std::int32_t id;
  Kind kind;
  const char* word;
};

// Fills `values` with the operands' values in order; false after reporting the failure.
bool Resolve(const char* command, Family family, std::span<const OperandCheck> operands,
             Value** values);

// The operands' values, typed, or nothing after a reported failure.
template <class... T>
std::optional<std::tuple<T*...>> Fetch(const char* command, Family family, Operand<T>... operands) {
  const OperandCheck checks[] = {{operands.id, KindOf<T>, operands.word}...};
  Value* values[sizeof...(T)];
  if (!Resolve(command, family, checks, values)) return std::nullopt;
  return [&values]<std::size_t... I>(std::index_sequence<I...>) {
    return std::tuple<T*...>{&std::get<T>(*values[I])...};
  }
  (std::index_sequence_for<T...>{});
}

// Reports a failed allocation: the error, then the runtime error message.
void ReportFailure(int error, const char* message);

}  // namespace vanta::vectors
