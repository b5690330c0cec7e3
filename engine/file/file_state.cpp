// The file module's state and shared helpers.
#include "engine/file/file_state.h"

#include "engine/file/media_name.h"
#include "engine/shared/path.h"
#include "vanta/arrays.h"

namespace vanta::file {

FileState& State() {
  static auto& state = *new FileState;
  return state;
}

CoreData& Core() {
  CoreData* core = State().core;
  return core ? *core : *GetCoreData();
}

bool InRange(int fileNumber) {
  return static_cast<std::uint32_t>(fileNumber) - 1u < HighestFileNumber;
}

OpenFile* OpenNumber(int fileNumber) {
  if (!InRange(fileNumber)) return nullptr;
  OpenFile& file = State().files[fileNumber];
  return file.stream.IsOpen() ? &file : nullptr;
}

void CloseNumber(OpenFile& file) {
  file.stream.Close();
  file.atEnd = false;
  if (file.hasReadName && Core().ScrambleService) Core().ScrambleService(file.readName.c_str());
  file.hasReadName = false;
  file.readName.clear();
}

std::string PlainName(const char* name) { return name ? shared::NormaliseSeparators(name) : ""; }

std::string ResolvedName(const char* name) { return ResolveMediaName(Core(), name); }

bool ReadableFile(const char* name) { return shared::IsReadableFile(ResolvedName(name)); }

char* ReturnText(char* previous, const std::string& text) {
  return AssignText(previous, text.c_str());
}

}  // namespace vanta::file
