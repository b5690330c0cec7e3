// Messages to a host editor: a shared block "VANTAEDITORMESSAGE" holding a length and the data,
// announced to the window "VantaDebugger".
#include <algorithm>
#include <cstring>

#include "engine/core/core_state.h"

namespace vanta {

namespace {
constexpr std::uint32_t DebuggerMessage = win::WM_USER + 10;
constexpr int DebugTextCode = 31;
constexpr std::size_t DebugTextRoom = 1024;
}  // namespace

std::intptr_t SendEditorMessage(int code, const void* data, std::int32_t length) {
  if (length < 0 || (length > 0 && !data)) return 0;
  win::SharedMemory block;
  if (!win::CreateSharedMemory("VANTAEDITORMESSAGE", static_cast<std::size_t>(length) + 4, block))
    return 0;
  auto* bytes = static_cast<unsigned char*>(block.data);
  std::memcpy(bytes, &length, 4);
  if (length > 0) std::memcpy(bytes + 4, data, static_cast<std::size_t>(length));
  std::intptr_t answer = 0;
  if (win::Window debugger = win::FindWindow("VantaDebugger"))
    answer = win::SendMessage(debugger, DebuggerMessage, static_cast<win::WParam>(code), 0);
  win::ReleaseSharedMemory(block, true);
  return answer;
}

void SendDebugText(const char* text) {
  char buffer[DebugTextRoom] = {};
  if (text) std::strncpy(buffer, text, DebugTextRoom - 1);
  SendEditorMessage(DebugTextCode, buffer, static_cast<std::int32_t>(std::strlen(buffer)));
  if (core::State().runStateAddress) *core::State().runStateAddress = 1;
}

}  // namespace vanta
