// Makes the next memory allocation of this test program fail with std::bad_alloc, the way a
// machine that has run out of memory would.
#pragma once

namespace vanta::test {

void FailNextAllocation();
void StopFailingAllocations();  // when the failure was not used up

}  // namespace vanta::test
