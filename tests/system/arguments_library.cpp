// Functions a test calls through library slots: each answer shows which argument arrived in
// which parameter, and the call counter shows whether a call happened at all.
#include <cstdint>

namespace {
std::intptr_t calls = 0;
}  // namespace

extern "C" {

std::intptr_t CallCount() { return calls; }

// 1 x a1 + 2 x a2 + ... + 10 x a10
std::intptr_t WeighTen(std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4,
                       std::intptr_t a5, std::intptr_t a6, std::intptr_t a7, std::intptr_t a8,
                       std::intptr_t a9, std::intptr_t a10) {
  ++calls;
  return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 + 9 * a9 + 10 * a10;
}

std::intptr_t Subtract(std::intptr_t a, std::intptr_t b) {
  ++calls;
  return a - b;
}

// Reads through an address the caller passed: the value at the address plus one.
std::intptr_t NextOf(const std::int64_t* value) {
  ++calls;
  return static_cast<std::intptr_t>(*value + 1);
}

}  // extern "C"
