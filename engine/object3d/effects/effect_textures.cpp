// Loading the textures effects name (see effect_textures.h).
#include "engine/object3d/effects/effect_textures.h"

#include <filesystem>

#include "engine/image/services.h"
#include "engine/object3d/object_state.h"
#include "platform/gfxutil/effect_tokens.h"
#include "platform/gfxutil/image_file.h"

namespace vanta::object3d::effects {
namespace {

const gfxutil::EffectAnnotation* Annotation(const gfxutil::EffectParameter& p, std::initializer_list<const char*> names) {
  for (const gfxutil::EffectAnnotation& a : p.annotations)
    for (const char* name : names)
      if (gfxutil::EqualsNoCase(a.name, name)) return &a;
  return nullptr;
}

std::uint32_t Size(const gfxutil::EffectParameter& p, const char* name) {
  const gfxutil::EffectAnnotation* a = Annotation(p, {name});
  return a && !a->numbers.empty() && a->numbers[0] >= 1 ? static_cast<std::uint32_t>(a->numbers[0]) : gfxutil::Default;
}

enum class TextureKind { Flat, Cube, Volume };

TextureKind KindOf(const gfxutil::EffectParameter& p) {
  if (const gfxutil::EffectAnnotation* a = Annotation(p, {"resourcetype", "type", "texturetype"})) {
    if (gfxutil::EqualsNoCase(a->text, "cube")) return TextureKind::Cube;
    if (gfxutil::EqualsNoCase(a->text, "volume") || gfxutil::EqualsNoCase(a->text, "3d")) return TextureKind::Volume;
    if (!a->text.empty()) return TextureKind::Flat;
  }
  if (gfxutil::EqualsNoCase(p.typeName, "texturecube")) return TextureKind::Cube;
  if (gfxutil::EqualsNoCase(p.typeName, "texture3d")) return TextureKind::Volume;
  return TextureKind::Flat;
}

// Made on the device, with one reference the caller passes on; null when the file does not load.
gpu::BaseTexture* MakeTexture(const gfxutil::EffectParameter& p, const std::string& file, int& imageId) {
  gpu::Device* device = State().device;
  gfxutil::TextureRequest request;
  request.width = Size(p, "width");
  request.height = Size(p, "height");
  switch (KindOf(p)) {
    case TextureKind::Cube: {
      gpu::CubeTexture* cube = nullptr;
      return device && gfxutil::CreateCubeTextureFromFile(*device, file.c_str(), request, nullptr, cube) == gpu::Result::Ok
                 ? cube
                 : nullptr;
    }
    case TextureKind::Volume: {
      gpu::VolumeTexture* volume = nullptr;
      return device && gfxutil::CreateVolumeTextureFromFile(*device, file.c_str(), request, Size(p, "depth"), nullptr,
                                                            volume) == gpu::Result::Ok
                 ? volume
                 : nullptr;
    }
    case TextureKind::Flat: {
      if (!imageId) imageId = image::LoadImageAutoId(file.c_str());
      gpu::BaseTexture* texture = imageId ? image::GetImageTexture(imageId) : nullptr;
      if (texture) texture->AddRef();
      return texture;
    }
  }
  return nullptr;
}

}  // namespace

void LoadEffectTextures(EffectRecord& record) {
  const auto& parameters = record.effect->Syntax().parameters;
  record.textureImages.resize(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const gfxutil::EffectParameter& p = parameters[i];
    const gfxutil::EffectAnnotation* named = Annotation(p, {"resourcename", "name", "file"});
    if (p.kind != gfxutil::EffectParameterKind::Texture || !named || named->text.empty()) continue;
    const std::filesystem::path beside = std::filesystem::path(record.path).parent_path() / named->text;
    std::error_code ignored;
    const std::string file = std::filesystem::exists(beside, ignored) ? beside.string() : named->text;
    if (gpu::BaseTexture* texture = MakeTexture(p, file, record.textureImages[i])) {
      record.effect->SetTexture(static_cast<int>(i), texture);
      texture->Release();
    }
  }
}

}  // namespace vanta::object3d::effects
