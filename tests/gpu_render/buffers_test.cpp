// Vertex formats, declarations and buffers: sizes and declarations of flexible formats, draws
// from vertex and index buffers (offsets, start vertex, base vertex, both index sizes), locked
// ranges reaching GL, declaration element types, draws that would read past a buffer, several
// streams and instances.
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

TEST(FvfTest, StridesAndDeclarationsOfFlexibleFormats) {
  using namespace gpu::fvf;
  struct Case {
    std::uint32_t fvf;
    std::size_t stride;
  };
  for (const Case& c : {Case{XYZ | Normal | Tex(1), 32}, Case{XYZ | Normal | Diffuse | Tex(1), 36},
                        Case{XYZRHW | Diffuse, 20}, Case{XYZRHW | Diffuse | Tex(1), 28},
                        Case{XYZW | PSize | Specular, 24}, Case{XYZB5, 32},
                        Case{XYZB3 | LastBetaUByte4, 24},
                        Case{XYZ | Tex(2) | TexCoordSize(1, 0) | TexCoordSize(3, 1), 28},
                        Case{0x4004, 0}, Case{XYZ | Tex(9), 0},
                        Case{XYZB1 | LastBetaUByte4 | LastBetaD3DColor, 0}}) {
    SCOPED_TRACE(c.fvf);
    EXPECT_EQ(gpu::FvfStride(c.fvf), c.stride);
    EXPECT_EQ(gpu::DeclarationFromFvf(c.fvf).empty(), c.stride == 0);
  }

  using namespace gpu::decltype_;
  using namespace gpu::declusage;
  auto same = [](const std::vector<gpu::VertexElement>& a, const std::vector<gpu::VertexElement>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
             return x.stream == y.stream && x.offset == y.offset && x.type == y.type &&
                    x.usage == y.usage && x.usageIndex == y.usageIndex;
           });
  };
  EXPECT_TRUE(same(gpu::DeclarationFromFvf(XYZB3 | LastBetaUByte4 | Diffuse | Specular | Tex(1)),
                   {{0, 0, Float3, 0, Position, 0}, {0, 12, Float2, 0, BlendWeight, 0},
                    {0, 20, UByte4, 0, BlendIndices, 0}, {0, 24, D3DColor, 0, Color, 0},
                    {0, 28, D3DColor, 0, Color, 1}, {0, 32, Float2, 0, TexCoord, 0}, gpu::DeclEnd()}));
  EXPECT_TRUE(same(gpu::DeclarationFromFvf(XYZRHW | Tex(2) | TexCoordSize(3, 1)),
                   {{0, 0, Float4, 0, PositionT, 0}, {0, 16, Float2, 0, TexCoord, 0},
                    {0, 24, Float1, 0, TexCoord, 1}, gpu::DeclEnd()}));
}

class BuffersTest : public RenderTest {
 protected:
  gpu::VertexBuffer* MakeVertexBuffer(const std::vector<ColourVertex>& vertices,
                                      std::uint32_t usage = 0) {
    gpu::VertexBuffer* buffer = nullptr;
    const auto bytes = static_cast<std::uint32_t>(vertices.size() * sizeof(ColourVertex));
    EXPECT_EQ(device->CreateVertexBuffer(bytes, usage, kColourVertexFvf, gpu::Pool::Default, buffer),
              gpu::Result::Ok);
    return Filled(buffer, vertices.data(), bytes);
  }

  template <typename Index>
  gpu::IndexBuffer* MakeIndexBuffer(const std::vector<Index>& indices) {
    gpu::IndexBuffer* buffer = nullptr;
    const auto bytes = static_cast<std::uint32_t>(indices.size() * sizeof(Index));
    const gpu::Format format = sizeof(Index) == 4 ? gpu::format::INDEX32 : gpu::format::INDEX16;
    EXPECT_EQ(device->CreateIndexBuffer(bytes, 0, format, gpu::Pool::Default, buffer), gpu::Result::Ok);
    return Filled(buffer, indices.data(), bytes);
  }

  // Writes `size` bytes into a new buffer through a lock of all of it; the test owns it.
  template <typename Buffer>
  Buffer* Filled(Buffer* buffer, const void* bytes, std::size_t size) {
    owned.push_back(buffer);
    void* data = nullptr;
    EXPECT_EQ(buffer->Lock(0, 0, data, 0), gpu::Result::Ok);
    std::memcpy(data, bytes, size);
    EXPECT_EQ(buffer->Unlock(), gpu::Result::Ok);
    return buffer;
  }

  // Three squares' corners (top-left, top-right, bottom-right, bottom-left) side by side.
  static std::vector<ColourVertex> Corners() {
    std::vector<ColourVertex> corners;
    const std::uint32_t colours[3] = {kRed, kGreen, kBlue};
    for (int square = 0; square < 3; ++square) {
      const float l = 20.0f * square - 0.5f, r = l + 10, t = -0.5f, b = 9.5f;
      const std::uint32_t c = colours[square];
      corners.insert(corners.end(), {{l, t, 0.5f, 1, c, 0, 0}, {r, t, 0.5f, 1, c, 0, 0},
                                     {r, b, 0.5f, 1, c, 0, 0}, {l, b, 0.5f, 1, c, 0, 0}});
    }
    return corners;
  }

  // Which of the three squares are drawn, as "RGB" with '.' for a missing one.
  std::string Squares() {
    std::string seen;
    const char names[3] = {'R', 'G', 'B'};
    const std::uint32_t colours[3] = {kRed, kGreen, kBlue};
    for (int square = 0; square < 3; ++square) {
      seen += Pixel(20 * square + 5, 5) == colours[square] ? names[square] : '.';
    }
    return seen;
  }
};

TEST_F(BuffersTest, DrawPrimitiveReadsFromTheStreamOffsetAndStartVertex) {
  const std::vector<ColourVertex> corners = Corners();
  std::vector<ColourVertex> triangles;  // each square as a list of two triangles
  for (std::size_t i = 0; i < corners.size(); i += 4) {
    const ColourVertex* c = &corners[i];
    triangles.insert(triangles.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
  }
  gpu::VertexBuffer* buffer = MakeVertexBuffer(triangles);
  ASSERT_EQ(device->SetStreamSource(0, buffer, 6 * sizeof(ColourVertex), sizeof(ColourVertex)),
            gpu::Result::Ok);
  ASSERT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleList, 6, 2), gpu::Result::Ok);
  EXPECT_EQ(Squares(), "..B");
  ASSERT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleList, 0, 2), gpu::Result::Ok);
  EXPECT_EQ(Squares(), ".GB");
  // Past the end of the buffer: refused, nothing drawn.
  EXPECT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleList, 7, 2), gpu::Result::InvalidCall);
  ASSERT_EQ(device->SetStreamSource(0, nullptr, 0, 0), gpu::Result::Ok);
  EXPECT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleList, 0, 1), gpu::Result::InvalidCall);
}

TEST_F(BuffersTest, DrawIndexedPrimitiveAddsTheBaseVertexToEachIndex) {
  ASSERT_EQ(device->SetStreamSource(0, MakeVertexBuffer(Corners()), 0, sizeof(ColourVertex)),
            gpu::Result::Ok);
  const std::vector<std::uint16_t> small = {0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3};
  ASSERT_EQ(device->SetIndices(MakeIndexBuffer(small)), gpu::Result::Ok);
  ASSERT_EQ(device->DrawIndexedPrimitive(gpu::PrimitiveType::TriangleList, 4, 0, 4, 6, 2),
            gpu::Result::Ok);
  EXPECT_EQ(Squares(), ".G.");
  const std::vector<std::uint32_t> large = {8, 9, 10, 11};
  ASSERT_EQ(device->SetIndices(MakeIndexBuffer(large)), gpu::Result::Ok);
  ASSERT_EQ(device->DrawIndexedPrimitive(gpu::PrimitiveType::TriangleFan, 0, 8, 4, 0, 2),
            gpu::Result::Ok);
  EXPECT_EQ(Squares(), ".GB");
  // Index 11 + base vertex 4 is past the twelve vertices; a negative base before the first.
  EXPECT_EQ(device->DrawIndexedPrimitive(gpu::PrimitiveType::TriangleFan, 4, 8, 4, 0, 2),
            gpu::Result::InvalidCall);
  EXPECT_EQ(device->DrawIndexedPrimitive(gpu::PrimitiveType::TriangleFan, -9, 0, 4, 0, 2),
            gpu::Result::InvalidCall);
  // More indices than the index buffer holds.
  EXPECT_EQ(device->DrawIndexedPrimitive(gpu::PrimitiveType::TriangleList, 0, 0, 4, 0, 2),
            gpu::Result::InvalidCall);
}

TEST_F(BuffersTest, LockedRangesReachGl) {
  gpu::VertexBuffer* buffer = MakeVertexBuffer(Corners(), gpu::usage::Dynamic | gpu::usage::WriteOnly);
  ASSERT_EQ(device->SetStreamSource(0, buffer, 0, sizeof(ColourVertex)), gpu::Result::Ok);
  auto drawAll = [&] {
    Clear(0);
    for (std::uint32_t square = 0; square < 3; ++square) {
      ASSERT_EQ(device->DrawPrimitive(gpu::PrimitiveType::TriangleFan, square * 4, 2), gpu::Result::Ok);
    }
  };
  // Recolour the green square through a lock of its four vertices only.
  void* data = nullptr;
  ASSERT_EQ(buffer->Lock(4 * sizeof(ColourVertex), 4 * sizeof(ColourVertex), data, gpu::lock::NoOverwrite),
            gpu::Result::Ok);
  for (int i = 0; i < 4; ++i) static_cast<ColourVertex*>(data)[i].diffuse = kBlue;
  ASSERT_EQ(buffer->Unlock(), gpu::Result::Ok);
  drawAll();
  EXPECT_EQ(Squares(), "R.B");
  EXPECT_EQ(Pixel(25, 5), kBlue);

  // A discarding lock rewrites the whole buffer.
  ASSERT_EQ(buffer->Lock(0, 0, data, gpu::lock::Discard), gpu::Result::Ok);
  std::vector<ColourVertex> recoloured = Corners();
  for (ColourVertex& v : recoloured) v.diffuse = kGreen;
  std::memcpy(data, recoloured.data(), recoloured.size() * sizeof(ColourVertex));
  ASSERT_EQ(buffer->Unlock(), gpu::Result::Ok);
  drawAll();
  EXPECT_EQ(Pixel(5, 5), kGreen);
  EXPECT_EQ(Pixel(45, 5), kGreen);

  EXPECT_EQ(buffer->Lock(0, buffer->Length() + 4, data, 0), gpu::Result::InvalidCall);
  EXPECT_EQ(buffer->Unlock(), gpu::Result::InvalidCall);
}

TEST_F(BuffersTest, DeclarationsReadEachElementType) {
  struct Vertex {
    float x, y, z, rhw;
    std::uint8_t colour[4];
    std::int16_t u, v;
  };
  using namespace gpu::decltype_;
  using namespace gpu::declusage;
  struct Case {
    std::uint8_t colourType;
    std::uint8_t colour[4];
  };
  gpu::Texture* texture = MakeTexture(2, 1, {0xFFFFFFFF, 0xFF808080});
  device->SetTexture(0, texture);
  for (const Case& c : {Case{D3DColor, {0x33, 0x22, 0x11, 0xFF}}, Case{UByte4N, {0x11, 0x22, 0x33, 0xFF}}}) {
    SCOPED_TRACE(static_cast<int>(c.colourType));
    const gpu::VertexElement elements[] = {{0, 0, Float4, 0, PositionT, 0},
                                           {0, 16, c.colourType, 0, Color, 0},
                                           {0, 20, Short2N, 0, TexCoord, 0},
                                           gpu::DeclEnd()};
    gpu::VertexDeclaration* declaration = nullptr;
    ASSERT_EQ(device->CreateVertexDeclaration(elements, declaration), gpu::Result::Ok);
    owned.push_back(declaration);
    ASSERT_EQ(device->SetVertexDeclaration(declaration), gpu::Result::Ok);
    // Texture coordinate 0.75: the grey texel, modulating the colour by half.
    const std::int16_t u = 24575, v = 16384;
    Vertex strip[4] = {{-0.5f, -0.5f, 0.5f, 1, {}, u, v}, {63.5f, -0.5f, 0.5f, 1, {}, u, v},
                       {-0.5f, 47.5f, 0.5f, 1, {}, u, v}, {63.5f, 47.5f, 0.5f, 1, {}, u, v}};
    for (Vertex& vertex : strip) std::memcpy(vertex.colour, c.colour, 4);
    Clear(0);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, strip, sizeof(Vertex)),
              gpu::Result::Ok);
    EXPECT_TRUE(ColourNear(Pixel(5, 5), 0xFF09111A, 1));
  }
}


// Streams and instances: a declaration may read each element from a stream of its own, and an
// indexed draw with stream 0 marked IndexedData | n draws its geometry n times, streams marked
// InstanceData | d advancing one element every d instances.
class StreamsTest : public BuffersTest {
 protected:
  struct Position {
    float x, y, z, rhw;
  };

  void SetUp() override {
    BuffersTest::SetUp();
    // One 10 x 10 square at the top left, positions in stream 0 and colours in stream 1.
    const Position square[4] = {{-0.5f, -0.5f, 0.5f, 1}, {9.5f, -0.5f, 0.5f, 1},
                                {9.5f, 9.5f, 0.5f, 1}, {-0.5f, 9.5f, 0.5f, 1}};
    positions = Filled(NewVertexBuffer(sizeof square), square, sizeof square);
    const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    gpu::IndexBuffer* indexBuffer = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(sizeof indices, 0, gpu::format::INDEX16,
                                        gpu::Pool::Default, indexBuffer),
              gpu::Result::Ok);
    Filled(indexBuffer, indices, sizeof indices);
    const gpu::VertexElement elements[] = {
        {0, 0, gpu::decltype_::Float4, 0, gpu::declusage::PositionT, 0},
        {1, 0, gpu::decltype_::D3DColor, 0, gpu::declusage::Color, 0}, gpu::DeclEnd()};
    ASSERT_EQ(device->CreateVertexDeclaration(elements, declaration), gpu::Result::Ok);
    owned.push_back(declaration);
    device->SetVertexDeclaration(declaration);
    device->SetStreamSource(0, positions, 0, sizeof(Position));
    device->SetIndices(indexBuffer);
    SetStage(0, gpu::tss::ColorOp, gpu::top::SelectArg1);
    SetStage(0, gpu::tss::ColorArg1, gpu::ta::Diffuse);
  }

  gpu::VertexBuffer* NewVertexBuffer(std::size_t bytes) {
    gpu::VertexBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(static_cast<std::uint32_t>(bytes), 0, 0,
                                         gpu::Pool::Default, buffer),
              gpu::Result::Ok);
    return buffer;
  }

  gpu::VertexBuffer* Colours(const std::vector<std::uint32_t>& colours) {
    const std::size_t bytes = colours.size() * 4;
    return Filled(NewVertexBuffer(bytes), colours.data(), bytes);
  }

  gpu::Result DrawSquare() {
    return device->DrawIndexedPrimitive(gpu::PrimitiveType::TriangleList, 0, 0, 4, 0, 2);
  }

  gpu::VertexBuffer* positions = nullptr;
  gpu::VertexDeclaration* declaration = nullptr;
};

TEST_F(StreamsTest, EachElementComesFromItsOwnStream) {
  device->SetStreamSource(1, Colours({kRed, kGreen, kBlue, kRed}), 0, 4);
  ASSERT_EQ(DrawSquare(), gpu::Result::Ok);
  // Near each corner its own colour leads.
  const struct {
    int x, y, shift;
  } corners[] = {{1, 1, 16}, {8, 1, 8}, {8, 8, 0}, {1, 8, 16}};
  for (const auto& c : corners) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    const std::uint32_t pixel = Pixel(c.x, c.y);
    for (int other : {0, 8, 16}) {
      if (other == c.shift) continue;
      EXPECT_GT(Channel(pixel, c.shift), Channel(pixel, other) + 100);
    }
  }
}

TEST_F(StreamsTest, InstancesDrawTheGeometryOnceEachWithTheirOwnElements) {
  // Added up, so every instance's colour shows in the sum.
  Set(gpu::rs::AlphaBlendEnable, 1);
  Set(gpu::rs::SrcBlend, gpu::blend::One);
  Set(gpu::rs::DestBlend, gpu::blend::One);
  struct Case {
    std::uint32_t instances, step;
    std::uint32_t sum;
  };
  const std::uint32_t a = 0xFF400000, b = 0xFF004000, c = 0xFF000040;
  const Case cases[] = {{3, 1, 0xFF404040}, {4, 2, 0xFF808000}, {1, 1, 0xFF400000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.instances << " instances, step " << k.step);
    Clear(0);
    ASSERT_EQ(device->SetStreamSource(1, Colours({a, b, c}), 0, 4), gpu::Result::Ok);
    ASSERT_EQ(device->SetStreamSourceFreq(0, gpu::streamsource::IndexedData | k.instances),
              gpu::Result::Ok);
    ASSERT_EQ(device->SetStreamSourceFreq(1, gpu::streamsource::InstanceData | k.step),
              gpu::Result::Ok);
    ASSERT_EQ(DrawSquare(), gpu::Result::Ok);
    EXPECT_TRUE(ColourNear(Pixel(5, 5) | 0xFF000000, k.sum, 1));
  }
}

TEST_F(StreamsTest, MissingOrShortStreamsAndWrongSettingsAreRefused) {
  EXPECT_EQ(DrawSquare(), gpu::Result::InvalidCall);  // no buffer in stream 1
  device->SetStreamSource(1, Colours({kRed, kRed}), 0, 4);
  EXPECT_EQ(DrawSquare(), gpu::Result::InvalidCall);  // two colours for four corners
  device->SetStreamSource(1, Colours({kRed, kRed, kRed, kRed}), 0, 4);
  ASSERT_EQ(device->SetStreamSourceFreq(0, gpu::streamsource::IndexedData | 5), gpu::Result::Ok);
  ASSERT_EQ(device->SetStreamSourceFreq(1, gpu::streamsource::InstanceData | 1), gpu::Result::Ok);
  EXPECT_EQ(DrawSquare(), gpu::Result::InvalidCall);  // four colours for five instances
  for (const auto& [stream, setting] :
       {std::pair{1u, gpu::streamsource::IndexedData | 2}, {0u, gpu::streamsource::InstanceData | 1},
        {1u, gpu::streamsource::InstanceData}, {16u, 1u}}) {
    SCOPED_TRACE(::testing::Message() << "stream " << stream << " setting " << setting);
    EXPECT_EQ(device->SetStreamSourceFreq(stream, setting), gpu::Result::InvalidCall);
  }
  // Draws from memory have one stream: a declaration reading two cannot draw from memory.
  const Position corners[3] = {{0, 0, 0.5f, 1}, {5, 0, 0.5f, 1}, {0, 5, 0.5f, 1}};
  EXPECT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleList, 1, corners, sizeof(Position)),
            gpu::Result::InvalidCall);
}

}  // namespace
}  // namespace vanta::test
