// Physical and display memory, the Escape and system-key switches, and the exit message.
#include <cstring>

#include "engine/core/memory_service.h"
#include "engine/system/system_state.h"
#include "platform/sys/machine.h"
#include "vanta/system.h"

namespace vanta {

namespace {

int Megabytes(std::uint64_t bytes) { return static_cast<int>((bytes + (1u << 20) - 1) >> 20); }

// Replaces a kept exit text with a copy of `text`; a missing text keeps the old one.
void KeepText(char*& field, const char* text) {
  if (!text) return;
  const std::size_t length = std::strlen(text);
  char* copy = core::Allocate<char>(length + 1);
  if (!copy) return;
  std::memcpy(copy, text, length + 1);
  core::Free(field);
  field = copy;
}

}  // namespace

int TotalPhysicalMemory() { return Megabytes(sys::ReadPhysicalMemory().totalBytes); }

int AvailablePhysicalMemory() { return Megabytes(sys::ReadPhysicalMemory().availableBytes); }

void DisableEscapeKey() { system::Core().EscapeEnabled = 0; }
void EnableEscapeKey() { system::Core().EscapeEnabled = 1; }
void DisableSystemKeys() { system::Core().SystemKeysEnabled = 0; }
void EnableSystemKeys() { system::Core().SystemKeysEnabled = 1; }

void SetExitMessage(const char* message, const char* caption) {
  KeepText(system::Core().ExitMessage, message);
  KeepText(system::Core().ExitCaption, caption);
}

int DisplayMemory() { return static_cast<int>(sys::DisplayMemoryMegabytes()); }

}  // namespace vanta
