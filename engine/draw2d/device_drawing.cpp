// The device path: clears, boxes (clear rectangles), lines through the two-vertex buffer and
// gradient boxes. Each draws on the device's current render target; render states a command
// sets stay set afterwards.
#include <cstring>

#include "engine/draw2d/draw2d_state.h"
#include "vanta/draw2d.h"

namespace vanta {

namespace {

using draw2d::State;

struct LineVertex {
  float x, y, z, rhw;
  Colour colour;
};
static_assert(sizeof(LineVertex) == 20);

struct GradientVertex {
  float x, y, z, rhw;
  Colour colour;
  float u, v;
};
static_assert(sizeof(GradientVertex) == 28);

constexpr std::uint32_t kLineFvf = gpu::fvf::XYZRHW | gpu::fvf::Diffuse;
constexpr std::uint32_t kGradientFvf = gpu::fvf::XYZRHW | gpu::fvf::Diffuse | gpu::fvf::Tex(1);

// Depth of the gradient's vertices. Depth testing and writing are off for the draw, so the value
// only has to lie inside the depth range; outside it the box would be clipped away.
constexpr float kGradientDepth = 0.0f;

void SetGradientStates(gpu::Device& device) {
  using namespace gpu;
  const std::pair<RenderStateType, std::uint32_t> states[] = {
      {rs::CullMode, cull::None},          {rs::FillMode, fill::Solid},
      {rs::AlphaBlendEnable, 1},           {rs::SrcBlend, blend::SrcAlpha},
      {rs::DestBlend, blend::InvSrcAlpha}, {rs::ZEnable, zb::False},
      {rs::DitherEnable, 0},               {rs::Lighting, 0},
      {rs::ColorVertex, 1},                {rs::DiffuseMaterialSource, mcs::Color1},
      {rs::SpecularEnable, 0},             {rs::FogEnable, 0},
      {rs::ZWriteEnable, 0},               {rs::MultisampleAntialias, 0}};
  for (const auto& [state, value] : states) device.SetRenderState(state, value);
  device.SetSamplerState(0, ss::AddressU, taddress::Clamp);
  device.SetSamplerState(0, ss::MagFilter, tfilter::Point);
  device.SetSamplerState(0, ss::MinFilter, tfilter::Point);
  device.SetSamplerState(0, ss::MipFilter, tfilter::None);
  device.SetTexture(0, nullptr);
  device.SetTextureStageState(0, tss::ColorOp, top::SelectArg1);
  device.SetTextureStageState(0, tss::ColorArg1, ta::Diffuse);
  device.SetTextureStageState(0, tss::ColorArg2, ta::Diffuse);
  device.SetTextureStageState(0, tss::AlphaOp, top::SelectArg1);
  device.SetTextureStageState(0, tss::AlphaArg1, ta::Diffuse);
  device.SetTextureStageState(0, tss::AlphaArg2, ta::Diffuse);
}

}  // namespace

void ClearScreen(Colour colour) {
  if (gpu::Device* device = State().device)
    device->Clear(0, nullptr, gpu::clear::Target, colour, 0.0f, 0);
}

void SetInk(Colour foreground, Colour background) {
  if (CoreData* core = State().core) {
    core->InkColour = foreground;
    core->PaperColour = background;
  }
}

void DrawBox(int left, int top, int right, int bottom) {
  gpu::Device* device = State().device;
  if (!device || !State().core) return;
  const gpu::Rect box{left, top, right, bottom};
  device->Clear(1, &box, gpu::clear::Target, State().core->InkColour, 0.0f, 0);
}

// Drawn from memory, so that lines drawn one after another reach GL as one draw.
void DrawLine(int x1, int y1, int x2, int y2) {
  draw2d::Draw2dState& s = State();
  if (!s.device || !s.core) return;
  const LineVertex line[2] = {
      {static_cast<float>(x1), static_cast<float>(y1), 0.0f, 1.0f, s.core->InkColour},
      {static_cast<float>(x2), static_cast<float>(y2), 0.0f, 1.0f, s.core->InkColour}};
  gpu::Device& device = *s.device;
  device.SetTexture(0, nullptr);
  device.SetTexture(1, nullptr);
  device.SetFVF(kLineFvf);
  device.SetRenderState(gpu::rs::FogEnable, 0);
  device.SetRenderState(gpu::rs::AlphaBlendEnable, 0);
  device.SetRenderState(gpu::rs::AlphaTestEnable, 0);
  device.DrawPrimitiveUP(gpu::PrimitiveType::LineList, 1, line, sizeof(LineVertex));
}

void DrawGradientBox(int left, int top, int right, int bottom, Colour bottomLeft,
                     Colour topLeft, Colour bottomRight, Colour topRight) {
  gpu::Device* device = State().device;
  if (!device) return;
  gpu::VertexBuffer* buffer = nullptr;
  if (!gpu::Succeeded(device->CreateVertexBuffer(4 * sizeof(GradientVertex), 0, kGradientFvf,
                                                 gpu::Pool::Default, buffer)))
    return;
  const auto l = static_cast<float>(left), t = static_cast<float>(top),
             r = static_cast<float>(right), b = static_cast<float>(bottom);
  const GradientVertex strip[4] = {{l, b, kGradientDepth, 1.0f, bottomLeft, 0.0f, 0.0f},
                                   {l, t, kGradientDepth, 1.0f, topLeft, 0.0f, 0.0f},
                                   {r, b, kGradientDepth, 1.0f, bottomRight, 0.0f, 0.0f},
                                   {r, t, kGradientDepth, 1.0f, topRight, 0.0f, 0.0f}};
  void* data = nullptr;
  if (gpu::Succeeded(buffer->Lock(0, 0, data, 0))) {
    std::memcpy(data, strip, sizeof strip);
    buffer->Unlock();
    SetGradientStates(*device);
    device->SetFVF(kGradientFvf);
    device->SetStreamSource(0, buffer, 0, sizeof(GradientVertex));
    device->DrawPrimitive(gpu::PrimitiveType::TriangleStrip, 0, 2);
  }
  // The device keeps its own reference while the buffer is its stream source.
  buffer->Release();
}

Colour MakeRgb(int red, int green, int blue) {
  return 0xFF000000u | ((static_cast<Colour>(red) & 0xFF) << 16) |
         ((static_cast<Colour>(green) & 0xFF) << 8) | (static_cast<Colour>(blue) & 0xFF);
}

int RgbRed(Colour colour) { return static_cast<int>((colour >> 16) & 0xFF); }
int RgbGreen(Colour colour) { return static_cast<int>((colour >> 8) & 0xFF); }
int RgbBlue(Colour colour) { return static_cast<int>(colour & 0xFF); }

}  // namespace vanta
