// Building objects from MD3 parts: the frame each part shows at each object frame, the parts
// carried through their tags, and the surfaces' pictures from the skins.
#include "engine/convert/md3_model.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>

#include "engine/convert/md3_file.h"
#include "engine/convert/md3_texts.h"
#include "engine/convert/model_limits.h"
#include "engine/object3d/build.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/mesh.h"
#include "engine/shared/path.h"
#include "platform/sys/files.h"

namespace vanta::convert {

using namespace object3d;

namespace {

constexpr std::uint32_t kFvf = 274;  // position, normal, one coordinate pair

struct Part {
  Md3File file;
  std::vector<Md3SkinEntry> skin;
  int parent = -1;          // the part this one hangs on, or -1
  const char* tag = "";     // the parent's tag it hangs on
};

// animation.cfg's ranges in their usual order.
enum Range { TorsoGesture = 6, TorsoStand = 11, LegsWalkCrouched = 13, LegsIdle = 22 };
constexpr std::size_t kCharacterRanges = 23;

// frames[t][p]: the frame part p shows at object frame t.
using Timeline = std::vector<std::vector<std::int32_t>>;

Timeline PlainTimeline(const std::vector<Part>& parts) {
  std::int32_t length = 1;
  for (const Part& part : parts) length = std::max(length, part.file.frameCount);
  Timeline frames(static_cast<std::size_t>(length));
  for (std::int32_t t = 0; t < length; ++t)
    for (const Part& part : parts) frames[t].push_back(std::min(t, part.file.frameCount - 1));
  return frames;
}

// Legs (part 0), torso (1) and head (2) over the numbering of animation.cfg, whose leg frames
// follow the torso's in the numbering but the death frames in lower.md3. Heads are made to be
// shown in their first frame.
Timeline CharacterTimeline(const std::vector<Part>& parts, const std::vector<Md3Range>& ranges) {
  const std::int32_t torsoFirst = ranges[TorsoGesture].first;
  const std::int32_t legsFirst = ranges[LegsWalkCrouched].first;
  const std::int32_t skip = legsFirst - torsoFirst;
  const std::int64_t most = std::int64_t{parts[0].file.frameCount} + parts[1].file.frameCount;
  std::int64_t length = 1;
  for (const Md3Range& range : ranges) length = std::max(length, std::int64_t{range.first} + range.count);
  length = std::min(length, most);
  Timeline frames(static_cast<std::size_t>(length));
  for (std::int32_t t = 0; t < length; ++t) {
    const std::int64_t legs = t < torsoFirst ? t : t >= legsFirst ? std::int64_t{t} - skip
                                                                  : std::int64_t{ranges[LegsIdle].first} - skip;
    const std::int64_t torso = t < legsFirst ? t : ranges[TorsoStand].first;
    const std::int64_t wanted[3] = {legs, torso, 0};  // the head keeps its first frame
    for (std::size_t p = 0; p < 3; ++p)
      frames[t].push_back(static_cast<std::int32_t>(
          std::clamp<std::int64_t>(wanted[p], 0, parts[p].file.frameCount - 1)));
  }
  return frames;
}

// Where a part stands: its points p go to origin + axis[0] p.x + axis[1] p.y + axis[2] p.z.
struct Placement {
  Vector3 origin;
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 Turn(const Vector3& d) const { return axis[0] * d.x + axis[1] * d.y + axis[2] * d.z; }
};

// Part `p` at object frame `frames`, carried through the tags of the parts it hangs on.
Placement PlacementOf(const std::vector<Part>& parts, const std::vector<std::int32_t>& frames,
                      std::size_t p) {
  Placement placed;
  for (std::size_t part = p; parts[part].parent >= 0;) {
    const auto parent = static_cast<std::size_t>(parts[part].parent);
    if (const Md3Tag* tag = FindTag(parts[parent].file, parts[part].tag, frames[parent])) {
      const Placement on{tag->origin, {tag->axis[0], tag->axis[1], tag->axis[2]}};
      placed = {on.origin + on.Turn(placed.origin),
                {on.Turn(placed.axis[0]), on.Turn(placed.axis[1]), on.Turn(placed.axis[2])}};
    }
    part = parent;
  }
  return placed;
}

// The picture a skin names, as found in `folder` (letter case aside, and under another picture
// extension when the named one is missing, as the skins of some characters need), named with
// `prefix` before it; the bare file name when `folder` is empty.
std::string PictureName(std::string picture, const std::string& folder, const std::string& prefix) {
  picture = shared::NormaliseSeparators(picture);
  const std::string file = picture.substr(picture.find_last_of('/') + 1);
  if (file.empty() || folder.empty()) return file;
  const std::string stem = file.substr(0, file.find_last_of('.'));
  for (const std::string& candidate : {file, stem + ".tga", stem + ".jpg", stem + ".png"})
    if (const auto path = shared::FindPath(folder + "/" + candidate); path && shared::IsReadableFile(*path))
      return prefix + std::filesystem::path(*path).filename().string();
  return prefix + file;
}

std::string SurfacePicture(const Part& part, const Md3Surface& surface) {
  std::string name = surface.name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Md3SkinEntry& entry : part.skin)
    if (entry.surface == name) return entry.picture;
  return surface.shader;
}

std::unique_ptr<Mesh> SurfaceMesh(const std::vector<Part>& parts, std::size_t p,
                                  const Md3Surface& s, const Timeline& timeline) {
  auto mesh = NewMesh(kFvf, s.vertexCount, static_cast<std::int32_t>(s.indices.size()));
  if (!mesh) return nullptr;
  mesh->indices = s.indices;
  const VertexLayout layout = DecodeLayout(*mesh);
  for (std::int32_t v = 0; v < s.vertexCount; ++v) {
    WriteFloat(*mesh, v, layout.texCoord[0], s.coords[std::size_t(v) * 2]);
    WriteFloat(*mesh, v, layout.texCoord[0] + 4, s.coords[std::size_t(v) * 2 + 1]);
  }
  if (timeline.size() >= 2) mesh->morphFrames.resize(timeline.size());
  for (std::size_t t = timeline.size(); t-- > 0;) {  // frame 0 last: the vertices shown first
    const Placement placed = PlacementOf(parts, timeline[t], p);
    for (std::int32_t v = 0; v < s.vertexCount; ++v) {
      Vector3 position, normal;
      DecodeVertex(s, timeline[t][p], v, position, normal);
      position = placed.origin + placed.Turn(position);
      normal = placed.Turn(normal);
      // The file's z-up axes made y-up.
      WriteVector(*mesh, v, layout.position, {position.x, position.z, position.y});
      WriteVector(*mesh, v, layout.normal, {normal.x, normal.z, normal.y});
    }
    if (!mesh->morphFrames.empty()) mesh->morphFrames[t].vertices = mesh->vertices;
  }
  return mesh;
}

std::unique_ptr<Object3D> BuildObject(const std::vector<Part>& parts, const Timeline& timeline,
                                      const std::string& folder, const std::string& prefix) {
  std::size_t bytes = 0;
  for (const Part& part : parts)
    for (const Md3Surface& s : part.file.surfaces)
      bytes += std::size_t(s.vertexCount) * 32 * (timeline.size() + 1);
  if (bytes > kMaxModelVertexBytes) return nullptr;

  auto object = std::make_unique<Object3D>();
  for (std::size_t p = 0; p < parts.size(); ++p)
    for (const Md3Surface& s : parts[p].file.surfaces) {
      auto mesh = SurfaceMesh(parts, p, s, timeline);
      if (!mesh) return nullptr;
      const std::string picture = PictureName(SurfacePicture(parts[p], s), folder, prefix);
      if (!picture.empty()) TextureStage(*mesh, 0)->name = picture;
      auto frame = NewFrame(s.name, std::move(mesh));
      AppendChild(*object, nullptr, *frame);
      object->frames.push_back(std::move(frame));
    }
  return object;
}

// The bytes of the file `path` names (letter case aside), or nullopt.
std::optional<std::vector<unsigned char>> Bytes(const std::string& path) {
  const auto found = shared::FindPath(path);
  return found ? sys::ReadWholeFile(*found) : std::nullopt;
}

std::string Text(const std::string& path) {
  const auto bytes = Bytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::optional<Md3File> PartFile(const std::string& path) {
  const auto bytes = Bytes(path);
  return bytes ? ReadMd3File(*bytes) : std::nullopt;
}

// An object of one part, its pictures looked for in `folder`.
std::unique_ptr<Object3D> OnePart(std::optional<Md3File> file, const std::string& folder) {
  if (!file) return nullptr;
  std::vector<Part> parts(1);
  parts[0].file = std::move(*file);
  return BuildObject(parts, PlainTimeline(parts), folder, "");
}

std::optional<std::string> FolderOf(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
  const auto folder = shared::FindPath(path.substr(0, dot));
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) return std::nullopt;
  return folder;
}

std::unique_ptr<Object3D> ReadCharacter(const std::string& folder) {
  static constexpr const char* kNames[] = {"lower", "upper", "head"};
  std::vector<Part> parts;
  for (const char* name : kNames) {
    auto file = PartFile(folder + "/" + name + ".md3");
    if (!file) return nullptr;
    parts.push_back({std::move(*file), ParseSkin(Text(folder + "/" + name + "_default.skin"))});
  }
  parts[1].parent = 0;
  parts[1].tag = "tag_torso";
  parts[2].parent = 1;
  parts[2].tag = "tag_head";
  const std::vector<Md3Range> ranges = ParseAnimationConfig(Text(folder + "/animation.cfg"));
  const Timeline timeline = ranges.size() >= kCharacterRanges ? CharacterTimeline(parts, ranges)
                                                              : PlainTimeline(parts);
  const std::string prefix = std::filesystem::path(folder).filename().string() + "/";
  return BuildObject(parts, timeline, folder, prefix);
}

}  // namespace

bool IsMd3Folder(const std::string& path) { return FolderOf(path).has_value(); }

std::unique_ptr<Object3D> ReadMd3Model(const std::string& path) {
  try {
    if (const auto folder = FolderOf(path)) return ReadCharacter(*folder);
    return OnePart(PartFile(path), std::filesystem::path(path).parent_path().string());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<Object3D> ReadMd3(std::span<const std::uint8_t> bytes) {
  try {
    return OnePart(ReadMd3File(bytes), "");
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace vanta::convert
