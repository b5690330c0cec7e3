// Physical memory from /proc/meminfo and display memory from the GL driver.
#include "platform/sys/machine.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace vanta::sys {

namespace {

constexpr GLenum DedicatedMemoryNvx = 0x9047;  // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, kB

bool GlxContextCurrent() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0 && glXGetCurrentContext() != nullptr;
}

}  // namespace

PhysicalMemory ReadPhysicalMemory() {
  PhysicalMemory memory;
  std::ifstream info("/proc/meminfo");
  std::string line;
  while (std::getline(info, line)) {
    std::istringstream fields(line);
    std::string key;
    std::uint64_t kilobytes = 0;
    if (!(fields >> key >> kilobytes)) continue;
    if (key == "MemTotal:") memory.totalBytes = kilobytes * 1024;
    if (key == "MemAvailable:") memory.availableBytes = kilobytes * 1024;
  }
  return memory;
}

std::uint32_t DisplayMemoryMegabytes() {
  if (!SDL_GL_GetCurrentContext()) return 0;
  if (GlxContextCurrent()) {
    Display* display = glXGetCurrentDisplay();
    unsigned int megabytes = 0;
    if (display && epoxy_has_glx_extension(display, DefaultScreen(display),
                                           "GLX_MESA_query_renderer") &&
        glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &megabytes))
      return megabytes;
  }
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kilobytes = 0;
    glGetIntegerv(DedicatedMemoryNvx, &kilobytes);
    return kilobytes > 0 ? static_cast<std::uint32_t>(kilobytes) / 1024 : 0;
  }
  return 0;
}

}  // namespace vanta::sys
