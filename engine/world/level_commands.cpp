// Registering archives, loading and unloading levels, and the camera visibility is judged from.
#include <optional>
#include <string>

#include "engine/shared/media_file.h"
#include "engine/shared/path.h"
#include "engine/world/entities.h"
#include "engine/world/level_loader.h"
#include "engine/world/world_state.h"
#include "vanta/core.h"
#include "vanta/world.h"

namespace vanta {

using namespace world;

namespace {

constexpr int kArchiveError = 7151;

// The archive's path through the media path service, unscrambled while `file` lives; empty
// when the name is not that of a ".pk3" archive.
std::string ArchivePath(const shared::MediaFile& file) {
  if (!file.Named()) return {};
  const std::string path = shared::NormaliseSeparators(file.Path());
  if (!shared::EndsWithNoCase(path, ".pk3")) return {};
  return shared::FindPath(path).value_or(path);
}

}  // namespace

void AddWorldArchive(const char* archive) {
  const shared::MediaFile file(State().core, archive);
  const std::string path = ArchivePath(file);
  if (path.empty() || !RegisterArchives(path)) RaiseError(kArchiveError);
}

void LoadWorld(const char* archive, const char* level) {
  const shared::MediaFile file(State().core, archive);
  const std::string path = ArchivePath(file);
  if (path.empty() || !RegisterArchives(path)) {
    RaiseError(kArchiveError);
    return;
  }
  LoadLevel(path, level ? level : "");
}

void DeleteWorld() { State().level.reset(); }

int WorldLoaded() { return State().level ? 1 : 0; }

void SetWorldCamera(int camera) { State().visibilityCamera = camera; }

namespace {

std::optional<PlayerStart> Start() {
  const LoadedLevel* level = State().level.get();
  return level ? FindPlayerStart(level->bsp.entities) : std::nullopt;
}

float StartCoordinate(std::size_t axis) {
  const auto start = Start();
  return start ? EnginePoint(start->origin)[axis] : 0.0f;
}

}  // namespace

float WorldStartX() { return StartCoordinate(0); }
float WorldStartY() { return StartCoordinate(1); }
float WorldStartZ() { return StartCoordinate(2); }
// The level's yaw runs from +x toward +y; the engine's from +z toward +x.
float WorldStartAngle() {
  const auto start = Start();
  return start ? 90.0f - start->angle : 0.0f;
}

}  // namespace vanta
