// Texture stages of meshes.
#include "engine/object3d/render/texture_stages.h"

#include <algorithm>

namespace vanta::object3d::render {

namespace {

// What a mesh without textures shows: its diffuse colour (a modulation by the missing texture
// ends the stages before it).
const MeshTexture& Untextured() {
  static const MeshTexture stage;
  return stage;
}

void SetCoordinates(gpu::Device& device, std::uint32_t d, std::int32_t mode) {
  std::uint32_t index = d, flags = gpu::ttff::Disable;
  if (mode == 1) {
    gpu::Matrix sphere;
    sphere.m[0][0] = 0.5f;
    sphere.m[1][1] = -0.5f;
    sphere.m[3][0] = sphere.m[3][1] = 0.5f;
    device.SetTransform(gpu::ts::Texture(static_cast<int>(d)), sphere);
    index = gpu::tci::CameraSpaceNormal;
    flags = gpu::ttff::Count2;
  } else if (mode == 2) {
    gpu::Matrix view, inverse;
    device.GetTransform(gpu::ts::View, view);
    // The inverse of the view's rotation is its transpose.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) inverse.m[r][c] = view.m[c][r];
    device.SetTransform(gpu::ts::Texture(static_cast<int>(d)), inverse);
    index = gpu::tci::CameraSpaceReflectionVector;
    flags = gpu::ttff::Count3;
  } else if (mode == 3) {
    index = 0;
  } else if (mode >= 10 && mode <= 17) {
    index = static_cast<std::uint32_t>(mode - 10);
  } else if (mode != 0) {
    return;  // other modes leave the stage's coordinates as they were
  }
  device.SetTextureStageState(d, gpu::tss::TexCoordIndex, index);
  device.SetTextureStageState(d, gpu::tss::TextureTransformFlags, flags);
}

void ApplyStage(gpu::Device& device, const Mesh& mesh, std::uint32_t d, const MeshTexture& t,
                bool last) {
  device.SetTexture(d, t.texture.get());
  device.SetSamplerState(d, gpu::ss::AddressU, t.addressU);
  device.SetSamplerState(d, gpu::ss::AddressV, t.addressV);
  device.SetSamplerState(d, gpu::ss::MagFilter, t.magFilter);
  device.SetSamplerState(d, gpu::ss::MinFilter, t.minFilter);
  device.SetSamplerState(d, gpu::ss::MipFilter, t.mipFilter);
  device.SetTextureStageState(d, gpu::tss::ColorOp, t.colourOp);
  device.SetTextureStageState(d, gpu::tss::ColorArg1, t.colourArg1);
  device.SetTextureStageState(d, gpu::tss::ColorArg2, t.colourArg2);
  if (!mesh.useTextureFactor) {
    device.SetTextureStageState(d, gpu::tss::AlphaOp, t.colourOp);
    device.SetTextureStageState(d, gpu::tss::AlphaArg1, t.colourArg1);
    device.SetTextureStageState(d, gpu::tss::AlphaArg2, t.colourArg2);
  } else if (last) {
    // The faded alpha: the last stage's first colour argument times the texture factor.
    device.SetTextureStageState(d, gpu::tss::AlphaOp, t.colourOp);
    device.SetTextureStageState(d, gpu::tss::AlphaArg2, t.colourArg1);
    device.SetTextureStageState(0, gpu::tss::AlphaArg1, gpu::ta::TFactor);
    device.SetRenderState(gpu::rs::TextureFactor, mesh.textureFactor);
  }
  SetCoordinates(device, d, t.texCoordMode);
}

}  // namespace

void ApplyTextureStages(gpu::Device& device, const Mesh& mesh) {
  RenderCache& cache = RendererState().cache;
  const std::size_t count =
      mesh.textures.empty() ? 1 : std::min<std::size_t>(mesh.textures.size(),
                                                         gpu::MaxTextureStages);
  for (std::size_t d = 0; d < count; ++d) {
    const MeshTexture& t = mesh.textures.empty() ? Untextured() : mesh.textures[d];
    const StageKey key{t.texture.get(), t.addressU,   t.addressV,   t.magFilter,
                       t.minFilter,     t.mipFilter,  t.colourOp,   t.colourArg1,
                       t.colourArg2,    t.texCoordMode, mesh.useTextureFactor};
    // A faded mesh's alpha depends on its texture factor, which the key does not hold.
    if (d < cache.stages.size() && cache.stages[d] == key && !key.faded) continue;
    ApplyStage(device, mesh, static_cast<std::uint32_t>(d), t, d + 1 == count);
    cache.stages.resize(std::max(cache.stages.size(), d + 1));
    cache.stages[d] = key;
  }
  for (std::size_t d = count; d < cache.stages.size(); ++d) {
    device.SetTextureStageState(static_cast<std::uint32_t>(d), gpu::tss::ColorOp,
                                gpu::top::Disable);
    device.SetTexture(static_cast<std::uint32_t>(d), nullptr);
  }
  cache.stages.resize(count);
}

}  // namespace vanta::object3d::render
