// What the machine has: physical memory from the kernel, and the display memory the current GL
// context reports.
#pragma once

#include <cstdint>

namespace vanta::sys {

struct PhysicalMemory {
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;
};
PhysicalMemory ReadPhysicalMemory();  // zeros when /proc/meminfo cannot be read

// Megabytes of dedicated display memory of the GL context current on this thread, when the
// driver says (GLX_MESA_query_renderer, GL_NVX_gpu_memory_info); 0 otherwise.
std::uint32_t DisplayMemoryMegabytes();

}  // namespace vanta::sys
