// Foreign calls through libffi, which builds the call for the platform's calling convention.
#include "platform/sys/foreign_call.h"

#include <ffi.h>

namespace vanta::sys {

std::intptr_t CallForeign(void* function, const std::intptr_t* arguments, int count) {
  static_assert(sizeof(std::intptr_t) == sizeof(void*));
  if (!function || count < 0 || count > MostForeignArguments) return 0;
  ffi_type* argumentType = sizeof(std::intptr_t) == 8 ? &ffi_type_sint64 : &ffi_type_sint32;
  ffi_type* types[MostForeignArguments];
  std::intptr_t values[MostForeignArguments];
  void* pointers[MostForeignArguments];
  for (int i = 0; i < count; ++i) {
    types[i] = argumentType;
    values[i] = arguments[i];
    pointers[i] = &values[i];
  }
  ffi_cif call;
  if (ffi_prep_cif(&call, FFI_DEFAULT_ABI, static_cast<unsigned>(count), argumentType, types) !=
      FFI_OK)
    return 0;
  ffi_arg result = 0;
  ffi_call(&call, reinterpret_cast<void (*)()>(function), &result, pointers);
  return static_cast<std::intptr_t>(result);
}

}  // namespace vanta::sys
