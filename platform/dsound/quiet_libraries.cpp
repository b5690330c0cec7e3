#include "platform/dsound/quiet_libraries.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace vanta::dsound {

namespace {

// The ALSA library's error printer, as its snd_lib_error_set_handler takes it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and SDL load the ALSA library themselves; loading it first and keeping it loaded
// makes them use this copy, with the silent printer in place. Looked up at run time so that the
// engine neither needs the library to build nor to run.
void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!alsa) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(IgnoreAlsaError);
}

}  // namespace

void QuietAudioLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    SilenceAlsa();
  });
}

}  // namespace vanta::dsound
