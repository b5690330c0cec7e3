// Mesh render switches as device states.
#include "engine/object3d/render/mesh_states.h"

#include <bit>
#include <cstring>

namespace vanta::object3d::render {

namespace {

// Blend factors of the ghost modes 0 ... 5 (source, destination).
constexpr std::uint32_t GhostBlends[6][2] = {
    {gpu::blend::One, gpu::blend::InvSrcColor},   {gpu::blend::Zero, gpu::blend::SrcColor},
    {gpu::blend::SrcColor, gpu::blend::One},      {gpu::blend::SrcAlpha, gpu::blend::SrcAlpha},
    {gpu::blend::SrcColor, gpu::blend::DestColor}, {gpu::blend::DestColor, gpu::blend::SrcColor}};

// Float-valued states (depth bias, slope bias, mipmap bias) travel as their raw 32-bit pattern.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Direction 2 forces CCW and 3 forces CW. Any other value uses the default cull when culling is
// on, else none.
std::uint32_t CullOf(const Mesh& mesh) {
  if (mesh.cullDirection == 2) return gpu::cull::CCW;
  if (mesh.cullDirection == 3) return gpu::cull::CW;
  return mesh.culling ? DefaultCull : gpu::cull::None;
}

// Only the first texture stage decides; an image id of 0 counts as untextured.
bool Textured(const Mesh& mesh) {
  return !mesh.textures.empty() && mesh.textures.front().imageId != 0;
}

// Sends the state when there is no trusted previous value or the field changed.
template <typename Field>
void Send(gpu::Device& device, gpu::RenderStateType state, Field MeshStates::*field,
          const MeshStates& now, const MeshStates* before) {
  if (!before || before->*field != now.*field) device.SetRenderState(state, now.*field);
}

}  // namespace

// White diffuse and ambient with power 10. Used for meshes without a material and as the layer
// default.
gpu::Material DefaultDrawMaterial() {
  gpu::Material m;
  m.diffuse = m.ambient = {1, 1, 1, 1};
  m.power = 10;
  return m;
}

MeshStates StatesOf(const Mesh& mesh, const MeshStates& previous, bool fogOn) {
  const Renderer& r = RendererState();
  MeshStates s;
  s.fill = mesh.wireframe ? gpu::fill::Wireframe : gpu::fill::Solid;
  s.lighting = mesh.lighting ? 1 : 0;
  s.cull = CullOf(mesh);
  s.fog = fogOn && mesh.fog ? 1 : 0;
  // With ambient on, the device's ambient colour. Otherwise white for textured meshes and black
  // for untextured ones.
  s.ambient = mesh.ambient ? r.ambientColour : Textured(mesh) ? 0xFFFFFFFFu : 0u;
  // Blend factors carry over from the previous mesh unless transparency or ghost sets them, so a
  // non-blending mesh does not resend them.
  s.sourceBlend = previous.sourceBlend;
  s.destinationBlend = previous.destinationBlend;
  s.alphaFunction = gpu::cmp::Always;
  if (mesh.transparency) {
    s.alphaBlend = s.alphaTest = 1;
    s.sourceBlend = gpu::blend::SrcAlpha;
    s.destinationBlend = gpu::blend::InvSrcAlpha;
    if (mesh.alphaTestRef != 0) {
      s.alphaFunction = gpu::cmp::GreaterEqual;
      // Example: a texture factor of 0xFF000000 gives (255 * 128) / 255 = 128. Without a texture
      // factor the reference is 207.
      s.alphaReference = mesh.useTextureFactor ? (mesh.textureFactor >> 24) * 128 / 255 : 207;
    } else {
      s.alphaFunction = gpu::cmp::Greater;
    }
  }
  // Ghost comes after transparency, so its factors replace transparency's. A mode outside 0 to 5
  // keeps the factors chosen so far.
  if (mesh.ghost) {
    s.alphaBlend = 1;
    if (mesh.ghostMode >= 0 && mesh.ghostMode < 6) {
      s.sourceBlend = GhostBlends[mesh.ghostMode][0];
      s.destinationBlend = GhostBlends[mesh.ghostMode][1];
    }
  }
  s.depthRead = mesh.depthRead ? 1 : 0;
  s.depthWrite = mesh.depthWrite ? 1 : 0;
  s.depthBias = mesh.depthBiasOn ? Bits(mesh.depthBias) : 0;
  s.slopeBias = mesh.depthBiasOn ? Bits(mesh.slopeScaleBias) : 0;
  // Vertex colour is used exactly when the mesh's material is not.
  s.colourVertex = mesh.useMaterial ? 0 : 1;
  s.material = mesh.useMaterial ? mesh.material : DefaultDrawMaterial();
  s.mipmapBias = Bits(mesh.mipmapBias);
  return s;
}

void ApplyMeshStates(gpu::Device& device, const Mesh& mesh, bool fogOn) {
  RenderCache& cache = RendererState().cache;
  // Without valid cached states every state is sent. With them, an identical set costs no device
  // call, and otherwise only the changed fields are sent.
  const MeshStates* before = cache.statesValid ? &cache.states : nullptr;
  const MeshStates now = StatesOf(mesh, cache.states, fogOn);
  if (before && std::memcmp(before, &now, sizeof now) == 0) return;
  Send(device, gpu::rs::FillMode, &MeshStates::fill, now, before);
  Send(device, gpu::rs::Lighting, &MeshStates::lighting, now, before);
  Send(device, gpu::rs::CullMode, &MeshStates::cull, now, before);
  Send(device, gpu::rs::FogEnable, &MeshStates::fog, now, before);
  Send(device, gpu::rs::Ambient, &MeshStates::ambient, now, before);
  Send(device, gpu::rs::AlphaBlendEnable, &MeshStates::alphaBlend, now, before);
  Send(device, gpu::rs::SrcBlend, &MeshStates::sourceBlend, now, before);
  Send(device, gpu::rs::DestBlend, &MeshStates::destinationBlend, now, before);
  Send(device, gpu::rs::AlphaTestEnable, &MeshStates::alphaTest, now, before);
  Send(device, gpu::rs::AlphaFunc, &MeshStates::alphaFunction, now, before);
  Send(device, gpu::rs::AlphaRef, &MeshStates::alphaReference, now, before);
  Send(device, gpu::rs::ZEnable, &MeshStates::depthRead, now, before);
  Send(device, gpu::rs::ZWriteEnable, &MeshStates::depthWrite, now, before);
  Send(device, gpu::rs::DepthBias, &MeshStates::depthBias, now, before);
  Send(device, gpu::rs::SlopeScaleDepthBias, &MeshStates::slopeBias, now, before);
  Send(device, gpu::rs::ColorVertex, &MeshStates::colourVertex, now, before);
  if (!before || std::memcmp(&before->material, &now.material, sizeof now.material) != 0)
    device.SetMaterial(now.material);
  if (!before || before->mipmapBias != now.mipmapBias)
    device.SetSamplerState(0, gpu::ss::MipMapLodBias, now.mipmapBias);
  // The cache now records what the device holds, which the next mesh compares against.
  cache.states = now;
  cache.statesValid = true;
}

// Sets the baseline that each layer starts from. BeginLayer resets the cache before this, so the
// first mesh of the layer sends all of its states.
void ApplyDrawDefaults(gpu::Device& device) {
  const std::pair<gpu::RenderStateType, std::uint32_t> defaults[] = {
      {gpu::rs::FillMode, gpu::fill::Solid},
      {gpu::rs::Lighting, 1},
      {gpu::rs::FogEnable, 0},
      {gpu::rs::AlphaTestEnable, 0},
      {gpu::rs::AlphaFunc, gpu::cmp::Always},
      {gpu::rs::ZEnable, 1},
      {gpu::rs::ZWriteEnable, 1},
      {gpu::rs::AlphaBlendEnable, 0},
      {gpu::rs::DepthBias, 0},
      {gpu::rs::SlopeScaleDepthBias, 0},
      {gpu::rs::ColorVertex, 1},
      {gpu::rs::DiffuseMaterialSource, gpu::mcs::Color1},
      {gpu::rs::SpecularMaterialSource, gpu::mcs::Material},
      {gpu::rs::AmbientMaterialSource, gpu::mcs::Material},
      {gpu::rs::EmissiveMaterialSource, gpu::mcs::Material},
      {gpu::rs::CullMode, DefaultCull}};
  for (const auto& [state, value] : defaults) device.SetRenderState(state, value);
  device.SetMaterial(DefaultDrawMaterial());
  // Every stage wraps and filters linearly. Only stage 0 is enabled, modulating texture with
  // diffuse. Each later stage takes the result so far as its second argument and the texture
  // coordinate set of its own number.
  for (std::uint32_t stage = 0; stage < gpu::MaxTextureStages; ++stage) {
    device.SetSamplerState(stage, gpu::ss::AddressU, gpu::taddress::Wrap);
    device.SetSamplerState(stage, gpu::ss::AddressV, gpu::taddress::Wrap);
    device.SetSamplerState(stage, gpu::ss::MagFilter, gpu::tfilter::Linear);
    device.SetSamplerState(stage, gpu::ss::MinFilter, gpu::tfilter::Linear);
    device.SetSamplerState(stage, gpu::ss::MipFilter, gpu::tfilter::Linear);
    device.SetTextureStageState(stage, gpu::tss::ColorOp,
                                stage == 0 ? gpu::top::Modulate : gpu::top::Disable);
    device.SetTextureStageState(stage, gpu::tss::ColorArg1, gpu::ta::Texture);
    device.SetTextureStageState(stage, gpu::tss::ColorArg2,
                                stage == 0 ? gpu::ta::Diffuse : gpu::ta::Current);
    device.SetTextureStageState(stage, gpu::tss::TexCoordIndex, stage);
    device.SetTextureStageState(stage, gpu::tss::TextureTransformFlags, gpu::ttff::Disable);
  }
}

}  // namespace vanta::object3d::render
