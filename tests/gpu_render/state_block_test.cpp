// State blocks: the predefined pixel, vertex and full selections capture and restore what the
// published lists give them and nothing else; recorded blocks restore what was set while
// recording, and only that; a block keeps the resources it captured alive.
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

class StateBlockTest : public RenderTest {
 protected:
  std::uint32_t Get(gpu::RenderStateType state) {
    std::uint32_t value = 0;
    EXPECT_EQ(device->GetRenderState(state, value), gpu::Result::Ok);
    return value;
  }
  std::uint32_t GetStage(std::uint32_t stage, gpu::TextureStageStateType type) {
    std::uint32_t value = 0;
    EXPECT_EQ(device->GetTextureStageState(stage, type, value), gpu::Result::Ok);
    return value;
  }
  std::uint32_t GetSampler(std::uint32_t sampler, gpu::SamplerStateType type) {
    std::uint32_t value = 0;
    EXPECT_EQ(device->GetSamplerState(sampler, type, value), gpu::Result::Ok);
    return value;
  }
  gpu::StateBlock* Create(gpu::StateBlockType type) {
    gpu::StateBlock* block = nullptr;
    EXPECT_EQ(device->CreateStateBlock(type, block), gpu::Result::Ok);
    owned.push_back(block);
    return block;
  }

  // Sets one pixel state and one vertex state of each kind away from their defaults.
  void ChangePixelAndVertexStates() {
    Set(gpu::rs::SrcBlend, gpu::blend::SrcAlpha);
    Set(gpu::rs::CullMode, gpu::cull::None);
    SetStage(0, gpu::tss::ColorOp, gpu::top::Add);
    SetStage(0, gpu::tss::TexCoordIndex, 3);
    ASSERT_EQ(device->SetSamplerState(0, gpu::ss::MagFilter, gpu::tfilter::Linear), gpu::Result::Ok);
  }
};

TEST_F(StateBlockTest, PixelAndVertexBlocksRestoreOnlyTheirOwnStates) {
  struct Case {
    gpu::StateBlockType type;
    bool pixelRestored, vertexRestored;
  };
  for (const Case& c : {Case{gpu::StateBlockType::PixelState, true, false},
                        Case{gpu::StateBlockType::VertexState, false, true},
                        Case{gpu::StateBlockType::All, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Captured at the defaults, then everything changed.
    Set(gpu::rs::SrcBlend, gpu::blend::One);
    Set(gpu::rs::CullMode, gpu::cull::CCW);
    SetStage(0, gpu::tss::ColorOp, gpu::top::Modulate);
    SetStage(0, gpu::tss::TexCoordIndex, 0);
    device->SetSamplerState(0, gpu::ss::MagFilter, gpu::tfilter::Point);
    gpu::StateBlock* block = Create(c.type);
    ChangePixelAndVertexStates();
    ASSERT_EQ(block->Apply(), gpu::Result::Ok);
    EXPECT_EQ(Get(gpu::rs::SrcBlend) == gpu::blend::One, c.pixelRestored);
    EXPECT_EQ(GetStage(0, gpu::tss::ColorOp) == gpu::top::Modulate, c.pixelRestored);
    EXPECT_EQ(GetSampler(0, gpu::ss::MagFilter) == gpu::tfilter::Point, c.pixelRestored);
    EXPECT_EQ(Get(gpu::rs::CullMode) == gpu::cull::CCW, c.vertexRestored);
    // Texture coordinate indices belong to both.
    EXPECT_EQ(GetStage(0, gpu::tss::TexCoordIndex), 0u);
  }
}

TEST_F(StateBlockTest, CaptureTakesTheCurrentValues) {
  gpu::StateBlock* block = Create(gpu::StateBlockType::PixelState);
  Set(gpu::rs::TextureFactor, 0x12345678);
  ASSERT_EQ(block->Capture(), gpu::Result::Ok);
  Set(gpu::rs::TextureFactor, 0);
  ASSERT_EQ(block->Apply(), gpu::Result::Ok);
  EXPECT_EQ(Get(gpu::rs::TextureFactor), 0x12345678u);
}

TEST_F(StateBlockTest, FullBlockRestoresTransformsViewportAndTextures) {
  gpu::Texture* texture = MakeTexture(1, 1, {0xFF336699});
  device->SetTexture(0, texture);
  gpu::Matrix moved;
  moved.m[3][0] = 5;
  device->SetTransform(gpu::ts::World(0), moved);
  gpu::StateBlock* block = Create(gpu::StateBlockType::All);

  // The program lets its texture go; the block still holds it.
  device->SetTexture(0, nullptr);
  owned.erase(std::find(owned.begin(), owned.end(), texture));
  texture->Release();
  device->SetTransform(gpu::ts::World(0), gpu::Matrix{});
  device->SetViewport({8, 8, 16, 16, 0, 1});

  ASSERT_EQ(block->Apply(), gpu::Result::Ok);
  gpu::Matrix world;
  device->GetTransform(gpu::ts::World(0), world);
  EXPECT_EQ(world.m[3][0], 5);
  gpu::Viewport viewport;
  device->GetViewport(viewport);
  EXPECT_EQ(viewport.width, static_cast<std::uint32_t>(kWidth));
  SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
  FillScreen(0xFFFFFFFF);
  EXPECT_EQ(Pixel(5, 5), 0xFF336699u);
}

TEST_F(StateBlockTest, RecordedBlockRestoresWhatWasSetWhileRecording) {
  ASSERT_EQ(device->BeginStateBlock(), gpu::Result::Ok);
  EXPECT_EQ(device->BeginStateBlock(), gpu::Result::InvalidCall);
  Set(gpu::rs::AlphaBlendEnable, 1);
  SetStage(1, gpu::tss::ColorOp, gpu::top::Modulate);
  gpu::StateBlock* block = nullptr;
  ASSERT_EQ(device->EndStateBlock(block), gpu::Result::Ok);
  owned.push_back(block);

  Set(gpu::rs::AlphaBlendEnable, 0);
  SetStage(1, gpu::tss::ColorOp, gpu::top::Disable);
  Set(gpu::rs::CullMode, gpu::cull::None);  // not recorded
  ASSERT_EQ(block->Apply(), gpu::Result::Ok);
  EXPECT_EQ(Get(gpu::rs::AlphaBlendEnable), 1u);
  EXPECT_EQ(GetStage(1, gpu::tss::ColorOp), gpu::top::Modulate);
  EXPECT_EQ(Get(gpu::rs::CullMode), gpu::cull::None);
}

TEST_F(StateBlockTest, ARecordedTextureTakesNothingElseAlong) {
  gpu::Texture* texture = MakeTexture(1, 1, {0xFF336699});
  ASSERT_EQ(device->BeginStateBlock(), gpu::Result::Ok);
  device->SetTexture(0, texture);
  gpu::StateBlock* block = nullptr;
  ASSERT_EQ(device->EndStateBlock(block), gpu::Result::Ok);
  owned.push_back(block);

  device->SetTexture(0, nullptr);
  device->SetViewport({8, 8, 16, 16, 0, 1});
  gpu::Material material;
  material.power = 7;
  device->SetMaterial(material);
  ASSERT_EQ(block->Apply(), gpu::Result::Ok);
  gpu::BaseTexture* bound = nullptr;
  device->GetTexture(0, bound);
  EXPECT_EQ(bound, texture);
  if (bound) bound->Release();
  gpu::Viewport viewport;
  device->GetViewport(viewport);
  EXPECT_EQ(viewport.width, 16u);
  device->GetMaterial(material);
  EXPECT_EQ(material.power, 7);
}

TEST_F(StateBlockTest, FullBlockRestoresStreamsIndicesAndDeclarationsAndVertexBlocksFrequencies) {
  gpu::VertexBuffer* buffer = nullptr;
  gpu::IndexBuffer* indices = nullptr;
  gpu::VertexDeclaration* declaration = nullptr;
  const gpu::VertexElement elements[] = {
      {0, 0, gpu::decltype_::Float4, 0, gpu::declusage::PositionT, 0}, gpu::DeclEnd()};
  ASSERT_EQ(device->CreateVertexBuffer(64, 0, 0, gpu::Pool::Default, buffer), gpu::Result::Ok);
  ASSERT_EQ(device->CreateIndexBuffer(12, 0, gpu::format::INDEX16, gpu::Pool::Default, indices),
            gpu::Result::Ok);
  ASSERT_EQ(device->CreateVertexDeclaration(elements, declaration), gpu::Result::Ok);
  device->SetStreamSource(3, buffer, 16, 16);
  device->SetStreamSourceFreq(3, gpu::streamsource::InstanceData | 2);
  device->SetIndices(indices);
  device->SetVertexDeclaration(declaration);
  gpu::StateBlock* all = Create(gpu::StateBlockType::All);
  gpu::StateBlock* vertex = Create(gpu::StateBlockType::VertexState);
  // The block keeps what it captured alive.
  for (gpu::Resource* resource : std::initializer_list<gpu::Resource*>{buffer, indices, declaration})
    resource->Release();

  device->SetStreamSource(3, nullptr, 0, 0);
  device->SetStreamSourceFreq(3, 1);
  device->SetIndices(nullptr);
  device->SetFVF(kColourVertexFvf);
  ASSERT_EQ(vertex->Apply(), gpu::Result::Ok);
  std::uint32_t frequency = 0;
  device->GetStreamSourceFreq(3, frequency);
  EXPECT_EQ(frequency, gpu::streamsource::InstanceData | 2);
  gpu::VertexBuffer* stream = nullptr;
  std::uint32_t offset = 0, stride = 0;
  device->GetStreamSource(3, stream, offset, stride);
  EXPECT_EQ(stream, nullptr);  // streams are not vertex state

  ASSERT_EQ(all->Apply(), gpu::Result::Ok);
  device->GetStreamSource(3, stream, offset, stride);
  EXPECT_EQ(stream, buffer);
  EXPECT_EQ(offset, 16u);
  EXPECT_EQ(stride, 16u);
  gpu::IndexBuffer* boundIndices = nullptr;
  device->GetIndices(boundIndices);
  EXPECT_EQ(boundIndices, indices);
  gpu::VertexDeclaration* boundDeclaration = nullptr;
  device->GetVertexDeclaration(boundDeclaration);
  EXPECT_EQ(boundDeclaration, declaration);
  for (gpu::Resource* resource :
       std::initializer_list<gpu::Resource*>{stream, boundIndices, boundDeclaration}) {
    if (resource) resource->Release();
  }
}

}  // namespace
}  // namespace vanta::test
