// The private temporary folder.
#include "engine/sound/temp_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/dsound/private_folder.h"

namespace vanta::sound {

namespace {
// Holds the folder path, made by TempFolder on first call and cleared by RemoveTempFolder so a
// later call makes a new one; an empty path means there is no folder.
std::string folder;
}  // namespace

const std::string& TempFolder() {
  if (folder.empty()) {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    folder = dsound::MakePrivateFolder(base && *base ? base : "/tmp", "vntdata-");
  }
  return folder;
}

void RemoveTempFolder() {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  folder.clear();
}

std::string RecordingPath(int id) {
  const std::string& base = TempFolder();
  return base.empty() ? std::string() : base + "/tempfile" + std::to_string(id) + ".wav";
}

}  // namespace vanta::sound
