// The media services every loader calls: resolving a media file name, and undoing or applying
// the media scrambling of a file.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <strings.h>

#include "engine/core/core_state.h"
#include "engine/core/encryptor.h"
#include "engine/core/media_path.h"
#include "engine/shared/path.h"
#include "platform/sys/library.h"

namespace vanta::core {

namespace {

// Where a relative media name is looked for first: the program's media/ folder and, for an
// installed program without one, the shared data folder of its prefix (bin/../share/vanta/media).
std::vector<std::string> MediaFolders() {
  const std::string& folder = Data().ProgramFolder;
  if (!folder.empty()) return {shared::NormaliseSeparators(folder) + "/media/"};
  const std::string executable = sys::ExecutableFolder();
  return {executable + "/media/", executable + "/../share/vanta/media/"};
}

bool ReplaceName(char* name, std::size_t capacity, const std::string& found) {
  if (found.size() >= capacity) return false;
  std::memcpy(name, found.c_str(), found.size() + 1);
  return true;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// Writes beside the file and renames over it, so a failed write never loses the original.
bool ReplaceFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  const std::string temporary = path + ".vanta-tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      file.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::remove(temporary.c_str());
  return !error;
}

void TransformFile(const char* fileName, CEncryptor::Mode mode) {
  const CoreData& d = Data();
  if (!fileName || d.ScrambleKey == 0) return;
  const std::string& folder = d.ProgramFolder;
  if (strncasecmp(fileName, folder.c_str(), folder.size()) != 0) return;
  const std::string path = shared::NormaliseSeparators(fileName);
  std::vector<unsigned char> bytes;
  if (!shared::IsReadableFile(path) || !ReadFile(path, bytes)) return;
  CEncryptor(static_cast<std::uint32_t>(d.ScrambleKey)).Transform(bytes.data(), bytes.size(), mode);
  ReplaceFile(path, bytes);
}

}  // namespace

void ResolveMediaPath(char* name, std::size_t capacity) {
  if (!name || capacity == 0) return;
  const std::string given = shared::NormaliseSeparators(name);
  if (given.empty()) return;
  if (given.front() != '/') {
    for (const std::string& folder : MediaFolders()) {
      if (auto inMedia = shared::FindPath(folder + given);
          inMedia && shared::IsReadableFile(*inMedia) && ReplaceName(name, capacity, *inMedia))
        return;
    }
  }
  if (auto asGiven = shared::FindPath(given)) ReplaceName(name, capacity, *asGiven);
}

void UnscrambleMediaFile(const char* fileName) { TransformFile(fileName, CEncryptor::Unscramble); }
void ScrambleMediaFile(const char* fileName) { TransformFile(fileName, CEncryptor::Scramble); }

}  // namespace vanta::core
