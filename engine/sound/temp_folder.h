// The module's private temporary folder: made with mkdtemp (mode 0700) under $TMPDIR or /tmp on
// first use, so no other program can race, replace or read the recordings kept there, and
// removed with everything in it by the module's Destructor.
#pragma once

#include <string>

namespace vanta::sound {

// The folder, made on first use; empty when it cannot be made.
const std::string& TempFolder();
void RemoveTempFolder();

// "<folder>/tempfile<id>.wav" (empty without a folder).
std::string RecordingPath(int id);

}  // namespace vanta::sound
