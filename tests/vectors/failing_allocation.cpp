// The program's global operator new, with a switch that makes one allocation fail.
#include "tests/vectors/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> failNext{false};
}  // namespace

namespace vanta::test {
void FailNextAllocation() { failNext = true; }
void StopFailingAllocations() { failNext = false; }
}  // namespace vanta::test

void* operator new(std::size_t size) {
  if (failNext.exchange(false)) throw std::bad_alloc();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
