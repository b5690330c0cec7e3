// Dynamic libraries through dlopen, and the program's folder from /proc/self/exe.
#include "platform/sys/library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace vanta::sys {

void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void CloseLibrary(void* library) {
  if (library) dlclose(library);
}

void* LibrarySymbol(void* library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

std::string ExecutableFolder() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace vanta::sys
