// Queries and single-step operations on named files and folders. None raises an error: each
// reports success in its result or not at all.
#include <limits>

#include "engine/file/file_state.h"
#include "platform/sys/files.h"
#include "vanta/file.h"

namespace vanta {

using file::PlainName;
using file::ResolvedName;

// Answers 1 only when ReadableFile accepts the name; RemoveFile and RenameFileTo build on this
// same test.
int FileExists(const char* name) { return file::ReadableFile(name) ? 1 : 0; }

// The size is taken from the resolved name; 0 means unreadable or unknown, and sizes are clamped
// to the int32 maximum, so a 3 GiB file reports 2147483647.
int FileSizeOf(const char* name) {
  if (!file::ReadableFile(name)) return 0;
  const auto size = sys::FileSize(ResolvedName(name));
  if (!size) return 0;
  constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<int>(*size < largest ? *size : largest);
}

int PathExists(const char* path) { return sys::PathExists(PlainName(path)) ? 1 : 0; }

int MakeEmptyFile(const char* name) { return sys::CreateOrEmptyFile(PlainName(name)) ? 1 : 0; }

void RemoveFile(const char* name) {
  if (FileExists(name)) sys::DeleteFile(PlainName(name));
}

// The unscramble and scramble services both act on the resolved source name, and the scramble call
// runs even when the source is unreadable and nothing was copied.
void CopyFileTo(const char* source, const char* destination) {
  const std::string from = ResolvedName(source);
  CoreData& d = file::Core();
  if (d.UnscrambleService) d.UnscrambleService(from.c_str());
  if (file::ReadableFile(source)) sys::CopyToNewFile(from, PlainName(destination));
  if (d.ScrambleService) d.ScrambleService(from.c_str());
}

// Nothing moves when the new name already passes FileExists; MoveFileTo is only this call.
void RenameFileTo(const char* oldName, const char* newName) {
  if (!FileExists(newName)) sys::MoveWithoutReplacing(PlainName(oldName), PlainName(newName));
}

void MoveFileTo(const char* oldName, const char* newName) { RenameFileTo(oldName, newName); }

void PokeFileByte(const char* name, int position, int value) {
  if (position >= 0)
    sys::WriteByteAt(PlainName(name), static_cast<std::uint64_t>(position),
                     static_cast<std::uint8_t>(value));
}

// A negative position or a missing byte gives 0; the byte is read as signed, so 0xFF returns -1.
int PeekFileByte(const char* name, int position) {
  if (position < 0) return 0;
  const auto byte = sys::ReadByteAt(PlainName(name), static_cast<std::uint64_t>(position));
  return byte ? static_cast<std::int8_t>(*byte) : 0;
}

int MakeFolder(const char* path) { return sys::MakeFolder(PlainName(path)) ? 1 : 0; }

// Returns 1 whenever the folder existed, whatever RemoveTree did with it.
int RemoveFolder(const char* path) {
  const std::string folder = PlainName(path);
  if (!sys::PathExists(folder)) return 0;
  sys::RemoveTree(folder);
  return 1;
}

}  // namespace vanta
