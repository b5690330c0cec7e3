// The comparison families of the value types. Each answers 1 or 0 for the six relations; texts
// compare byte by byte (as unsigned bytes), a null text standing for the empty one.
#include <cstring>

#include "vanta/arrays.h"

namespace vanta {

namespace {

template <typename T>
int Compare(Comparison op, T a, T b) {
  switch (op) {
    case Comparison::Equal:
      return a == b;
    case Comparison::Greater:
      return a > b;
    case Comparison::Less:
      return a < b;
    case Comparison::NotEqual:
      return a != b;
    case Comparison::GreaterOrEqual:
      return a >= b;
    case Comparison::LessOrEqual:
      return a <= b;
  }
  return 0;
}

}  // namespace

int CompareDwords(Comparison op, std::uint32_t a, std::uint32_t b) { return Compare(op, a, b); }

int CompareFloats(Comparison op, float a, float b) { return Compare(op, a, b); }

int CompareDoubles(Comparison op, double a, double b) { return Compare(op, a, b); }

// The high halves compare signed and the low halves unsigned: a signed 64-bit comparison.
int CompareLongs(Comparison op, std::int64_t a, std::int64_t b) { return Compare(op, a, b); }

int CompareTexts(Comparison op, const char* a, const char* b) {
  return Compare(op, std::strcmp(a ? a : "", b ? b : ""), 0);
}

}  // namespace vanta
