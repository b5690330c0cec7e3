// The media services stored in CoreData (MediaPathService, UnscrambleService, ScrambleService).
#pragma once

#include <cstddef>

namespace vanta::core {

// Looks for the name in the media folder (ProgramFolder, or the program's own folder, then
// "media/"), then as given, matching letter case loosely; replaces the name in place with the
// file found when it fits in `capacity` bytes, and otherwise leaves it unchanged ("\" becomes
// "/" when a file is found).
void ResolveMediaPath(char* name, std::size_t capacity);

// When ScrambleKey is set and the file lies under ProgramFolder, rewrites it unscrambled or
// scrambled.
void UnscrambleMediaFile(const char* fileName);
void ScrambleMediaFile(const char* fileName);

}  // namespace vanta::core
