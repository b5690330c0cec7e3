// Dynamic libraries and the running program's own location.
#pragma once

#include <string>

namespace vanta::sys {

void* OpenLibrary(const std::string& path);  // null when it cannot be loaded
void CloseLibrary(void* library);
void* LibrarySymbol(void* library, const char* name);  // null when not exported
std::string ExecutableFolder();  // folder of the running program, "" when unknown

}  // namespace vanta::sys
