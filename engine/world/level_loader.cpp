// Loading a level.
#include "engine/world/level_loader.h"

#include <cstring>
#include <string_view>

#include "engine/world/world_state.h"

namespace vanta::world {
namespace {

// Later archives come first, so that their definitions win.
void ParseScripts(WorldState& s) {
  // Scripts are parsed again only when the archive count has changed since the last parse. Then
  // every shader is cleared and every archive is read again, not just the new ones.
  if (s.archivesParsed == s.archives.Count()) return;
  s.shaders.Clear();
  s.archives.ForEachEndingIn(".shader", [&](const std::vector<std::uint8_t>& bytes) {
    s.shaders.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  });
  s.archivesParsed = s.archives.Count();
}

bool IsFileless(const std::string& name) {
  // A name of '$' and more gets no file and its stage gets index −1, while a bare "$" is loaded as
  // a texture.
  return name.size() > 1 && name[0] == '$';  // "$lightmap", "$whiteimage"
}

// Loads the textures of every stage of shader `index` the first time it is used; whether any
// stage has a texture to draw with.
bool LoadShaderTextures(gpu::Device& device, WorldState& s, std::int32_t index) {
  WorldShader& shader = s.shaders[static_cast<std::size_t>(index)];
  // Each shader's textures are looked up only once and cached in `textureIndices`.
  if (!shader.texturesLoaded) {
    for (ShaderStage& stage : shader.stages) {
      stage.textureIndices.clear();
      for (const std::string& name : stage.textures)
        stage.textureIndices.push_back(IsFileless(name) ? -1 : s.textures.Load(device, s.archives, name));
    }
    shader.texturesLoaded = true;
  }
  for (const ShaderStage& stage : shader.stages)
    for (const std::int32_t t : stage.textureIndices)
      if (t >= 0) return true;
  return false;
}

// A shader whose stages have no texture to show falls back to the plain texture of that name.
FaceLook LookOf(gpu::Device& device, WorldState& s, const BspTexture& texture) {
  FaceLook look;
  const std::int32_t shader = s.shaders.Find(texture.name);
  if (shader >= 0) {
    const WorldShader& found = s.shaders.Shaders()[static_cast<std::size_t>(shader)];
    look.sky = found.sky;
    // A shader marked nonsolid still collides when it is also a player clip.
    look.nonsolid = found.nonsolid && !found.playerclip;
    // Sky shaders are used even when no stage has a texture.
    if (found.sky || LoadShaderTextures(device, s, shader)) {
      look.shader = shader;
      // The key moves shader numbers below −1: shader 0 becomes −2 and shader 3 becomes −5. This
      // keeps them apart from −1 (none) and from texture numbers ≥ 0.
      look.textureKey = -(shader + 2);
      return look;
    }
  }
  // The fallback keeps `shader` at −1, while the sky and nonsolid flags taken from a found shader
  // still apply.
  look.textureKey = s.textures.Load(device, s.archives, texture.name);
  return look;
}

bool MakeBuffers(gpu::Device& device, LoadedLevel& level) {
  const LevelMesh& mesh = level.mesh;
  // A level with nothing to draw gets no buffers and still loads.
  if (mesh.vertices.empty() || mesh.indices.empty()) return true;
  const auto vertexBytes = static_cast<std::uint32_t>(mesh.vertices.size() * sizeof(WorldVertex));
  const auto indexBytes = static_cast<std::uint32_t>(mesh.indices.size() * sizeof(std::uint32_t));
  if (device.CreateVertexBuffer(vertexBytes, gpu::usage::WriteOnly, kWorldFvf, gpu::Pool::Managed,
                                level.vertices) != gpu::Result::Ok ||
      device.CreateIndexBuffer(indexBytes, gpu::usage::WriteOnly | gpu::usage::Dynamic, gpu::format::INDEX32,
                               gpu::Pool::Default, level.indices) != gpu::Result::Ok)
    return false;
  void* data = nullptr;
  // Only the vertices are copied here; the index buffer is created dynamic and is not written in
  // this function.
  if (level.vertices->Lock(0, 0, data, 0) != gpu::Result::Ok) return false;
  std::memcpy(data, mesh.vertices.data(), vertexBytes);
  return level.vertices->Unlock() == gpu::Result::Ok;
}

}  // namespace

bool RegisterArchives(const std::string& archive) {
  WorldState& s = State();
  // Failing to register the folder's other archives is not reported.
  if (!s.archives.Register(archive)) return false;
  s.archives.RegisterFolderOf(archive);
  ParseScripts(s);
  return true;
}

bool LoadLevel(const std::string& archive, const std::string& name) {
  WorldState& s = State();
  // The old level is dropped first, so any failure below leaves no level loaded.
  s.level.reset();
  gpu::Device* device = Device();
  const auto bytes = s.archives.ReadContaining(archive, name);
  if (!device || !bytes) return false;
  auto bsp = ReadBspLevel(*bytes);
  if (!bsp) return false;
  auto level = std::make_unique<LoadedLevel>();
  level->bsp = std::move(*bsp);
  std::vector<FaceLook> looks;
  looks.reserve(level->bsp.textures.size());
  // There is one look for each level texture, in order, because faces pick their look by texture
  // number.
  for (const BspTexture& texture : level->bsp.textures) looks.push_back(LookOf(*device, s, texture));
  level->mesh = BuildLevelMesh(level->bsp, looks);
  s.textures.LoadLightmaps(*device, level->bsp);
  // On failure the half-built level is freed when `level` goes out of scope.
  if (!MakeBuffers(*device, *level)) return false;
  level->visibility.Reset(level->mesh);
  level->ranges.assign(level->mesh.groups.size(), {});
  // Collision stamps start at 0 for every face, so the first walk, which stamps with 1 or higher,
  // sees every face fresh.
  level->collisionStamps.assign(level->mesh.faces.size(), 0);
  // The level is installed only after every step has succeeded.
  s.level = std::move(level);
  return true;
}

}  // namespace vanta::world
