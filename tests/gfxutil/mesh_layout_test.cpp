// Vertex layouts from the format codes and declarations programs and files use, element values
// in every declaration type, and index lists in both widths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/gfxutil/mesh_indices.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

namespace dt = gpu::decltype_;
namespace du = gpu::declusage;
using gfxutil::VertexComponent;
using gfxutil::VertexLayout;

constexpr std::uint8_t kNone = dt::Unused;
struct At {
  std::uint8_t type = kNone;
  std::uint16_t offset = 0;
};
void ExpectAt(const VertexComponent& component, At at, const char* what) {
  EXPECT_EQ(component.type, at.type) << what;
  if (at.type != kNone) {
    EXPECT_EQ(component.offset, at.offset) << what;
  }
}

TEST(MeshLayout, FormatCodesDecodeInTheDeviceOrder) {
  struct Case {
    std::uint32_t fvf;
    std::uint32_t size;
    At position, positionT, weights, blendIndices, normal, diffuse, tex0, tex1;
  };
  const std::uint32_t blended = gpu::fvf::XYZB3 | gpu::fvf::LastBetaUByte4 | gpu::fvf::Normal;
  const Case cases[] = {
      {274, 32, {dt::Float3, 0}, {}, {}, {}, {dt::Float3, 12}, {}, {dt::Float2, 24}, {}},
      {338, 36, {dt::Float3, 0}, {}, {}, {}, {dt::Float3, 12}, {dt::D3DColor, 24}, {dt::Float2, 28}, {}},
      {0x44, 20, {}, {dt::Float4, 0}, {}, {}, {}, {dt::D3DColor, 16}, {}, {}},
      {18, 24, {dt::Float3, 0}, {}, {}, {}, {dt::Float3, 12}, {}, {}, {}},
      {82, 28, {dt::Float3, 0}, {}, {}, {}, {dt::Float3, 12}, {dt::D3DColor, 24}, {}, {}},
      {530, 40, {dt::Float3, 0}, {}, {}, {}, {dt::Float3, 12}, {}, {dt::Float2, 24}, {dt::Float2, 32}},
      {786, 48, {dt::Float3, 0}, {}, {}, {}, {dt::Float3, 12}, {}, {dt::Float2, 24}, {dt::Float2, 32}},  // and set 2
      {blended, 36, {dt::Float3, 0}, {}, {dt::Float2, 12}, {dt::UByte4, 20}, {dt::Float3, 24}, {}, {}, {}},
      {gpu::fvf::XYZW | gpu::fvf::Tex(1) | gpu::fvf::TexCoordSize(1, 0), 28, {dt::Float4, 0}, {}, {},
       {}, {}, {}, {dt::Float3, 16}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fvf);
    VertexLayout layout;
    ASSERT_EQ(gfxutil::LayoutFromFvf(c.fvf, layout), gpu::Result::Ok);
    EXPECT_EQ(layout.size, c.size);
    EXPECT_EQ(layout.size, gpu::FvfStride(c.fvf));
    EXPECT_EQ(layout.fvf, c.fvf);  // the declaration made of a code names that code again
    ExpectAt(layout.position, c.position, "position");
    ExpectAt(layout.positionT, c.positionT, "transformed position");
    ExpectAt(layout.blendWeights, c.weights, "blend weights");
    ExpectAt(layout.blendIndices, c.blendIndices, "blend indices");
    ExpectAt(layout.normal, c.normal, "normal");
    ExpectAt(layout.diffuse, c.diffuse, "diffuse");
    ExpectAt(layout.texCoords[0], c.tex0, "texture set 0");
    ExpectAt(layout.texCoords[1], c.tex1, "texture set 1");
    ExpectAt(layout.texCoords[2], c.fvf == 786 ? At{dt::Float2, 40} : At{}, "texture set 2");
  }
}

TEST(MeshLayout, DeclarationsDecodeByUsage) {
  const VertexLayout tangents = TangentLayout();
  EXPECT_EQ(tangents.size, 56u);
  EXPECT_EQ(tangents.fvf, 0u);  // no format code has tangents
  ExpectAt(tangents.tangent, {dt::Float3, 32}, "tangent");
  ExpectAt(tangents.binormal, {dt::Float3, 44}, "binormal");
  ExpectAt(tangents.texCoords[0], {dt::Float2, 24}, "texture set 0");

  // 274 spelled as a declaration is 274; the same elements in another order are no format code.
  const gpu::VertexElement asCode[] = {{0, 0, dt::Float3, 0, du::Position, 0},
                                       {0, 12, dt::Float3, 0, du::Normal, 0},
                                       {0, 24, dt::Float2, 0, du::TexCoord, 0},
                                       gpu::DeclEnd()};
  const gpu::VertexElement reordered[] = {{0, 0, dt::Float3, 0, du::Normal, 0},
                                          {0, 12, dt::Float3, 0, du::Position, 0},
                                          {0, 24, dt::Float2, 0, du::TexCoord, 0},
                                          gpu::DeclEnd()};
  VertexLayout layout;
  ASSERT_EQ(gfxutil::LayoutFromDeclaration(asCode, layout), gpu::Result::Ok);
  EXPECT_EQ(layout.fvf, 274u);
  ASSERT_EQ(gfxutil::LayoutFromDeclaration(reordered, layout), gpu::Result::Ok);
  EXPECT_EQ(layout.fvf, 0u);
  ExpectAt(layout.position, {dt::Float3, 12}, "position");
  EXPECT_EQ(gfxutil::DeclarationOf(layout).size(), 4u);
}

TEST(MeshLayout, RefusesCodesAndDeclarationsItCannotDescribe) {
  VertexLayout layout = TangentLayout();
  for (const std::uint32_t fvf : {0u, gpu::fvf::Tex(9) | gpu::fvf::XYZ, 0x400Cu,
                                  gpu::fvf::XYZB2 | gpu::fvf::LastBetaUByte4 |
                                      gpu::fvf::LastBetaD3DColor}) {
    EXPECT_EQ(gfxutil::LayoutFromFvf(fvf, layout), gpu::Result::InvalidCall) << fvf;
  }
  const gpu::VertexElement position{0, 0, dt::Float3, 0, du::Position, 0};
  const auto with = [&](gpu::VertexElement second) {
    return std::vector<gpu::VertexElement>{position, second, gpu::DeclEnd()};
  };
  const std::vector<std::pair<const char*, std::vector<gpu::VertexElement>>> declarations = {
      {"only the end marker", {gpu::DeclEnd()}},
      {"no end marker", {position, position}},
      {"second stream", with({1, 12, dt::Float3, 0, du::Normal, 0})},
      {"unknown type", with({0, 12, 13, 0, du::Normal, 0})},
      {"unknown usage", with({0, 12, dt::Float3, 0, 14, 0})},
      {"usage named twice", with({0, 12, dt::Float3, 0, du::Position, 0})},
      {"past 65 535 bytes", with({0, 0xFFF8, dt::Float4, 0, du::Normal, 0})},
  };
  for (const auto& [what, elements] : declarations) {
    EXPECT_EQ(gfxutil::LayoutFromDeclaration(elements, layout), gpu::Result::InvalidCall) << what;
  }
  std::vector<gpu::VertexElement> endless(gfxutil::kMaxDeclarationElements + 1, position);
  for (std::uint8_t i = 0; i < endless.size(); ++i) endless[i].usageIndex = i;
  endless.push_back(gpu::DeclEnd());
  EXPECT_EQ(gfxutil::LayoutFromDeclaration(endless, layout), gpu::Result::InvalidCall);
  EXPECT_EQ(layout.size, 56u);  // failures leave the layout alone
}

TEST(MeshLayout, ElementsReadAndWriteEveryType) {
  struct Case {
    std::uint8_t type;
    gfxutil::Element written;
    std::vector<std::uint8_t> bytes;
    gfxutil::Element read;  // what the bytes read back as
  };
  const auto u16 = [](int v) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  };
  const auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  const Case cases[] = {
      {dt::Float2, {1.5f, -2, 9, 9}, join({{0, 0, 0xC0, 0x3F}, {0, 0, 0, 0xC0}}), {1.5f, -2, 0, 1}},
      // Colours are stored B, G, R, A; 0.5 × 255 rounds to the even 128.
      {dt::D3DColor, {1, 0.5f, 0, 0.2f}, {0x00, 0x80, 0xFF, 0x33}, {1, 128 / 255.0f, 0, 0.2f}},
      {dt::UByte4, {3, 255, 300, -5}, {3, 255, 255, 0}, {3, 255, 255, 0}},
      {dt::UByte4N, {1, 0, 0.5f, 2}, {255, 0, 128, 255}, {1, 0, 128 / 255.0f, 1}},
      {dt::Short2, {-7, 40000, 0, 0}, join({u16(-7), u16(32767)}), {-7, 32767, 0, 1}},
      {dt::Short4N, {-1, 1, 0.5f, -2}, join({u16(-32767), u16(32767), u16(16384), u16(-32768)}),
       {-1, 1, 16384 / 32767.0f, -1}},
      {dt::UShort2N, {0.5f, 1, 0, 0}, join({u16(32768), u16(65535)}), {32768 / 65535.0f, 1, 0, 1}},
      {dt::Float16x2, {1, -2, 0, 0}, join({u16(0x3C00), u16(0xC000)}), {1, -2, 0, 1}},
      {dt::Float16x4,
       {65504, 1e6f, std::numeric_limits<float>::quiet_NaN(), 5.9604645e-8f},
       join({u16(0x7BFF), u16(0x7C00), u16(0x7E00), u16(0x0001)}),
       {65504, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
        5.9604645e-8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ASSERT_EQ(gfxutil::ElementBytes(c.type), c.bytes.size());
    std::vector<std::uint8_t> bytes(c.bytes.size(), 0xEE);
    gfxutil::WriteElement(c.type, c.written, bytes.data());
    EXPECT_EQ(bytes, c.bytes);
    const gfxutil::Element read = gfxutil::ReadElement(c.type, c.bytes.data());
    for (int k = 0; k < 4; ++k) {
      if (std::isnan(c.read[k])) {
        EXPECT_TRUE(std::isnan(read[k])) << k;
      } else {
        EXPECT_FLOAT_EQ(read[k], c.read[k]) << k;
      }
    }
  }
  EXPECT_EQ(gfxutil::ElementBytes(13), 0u);  // a type the device cannot draw
}

TEST(MeshLayout, IndexListsInBothWidths) {
  const std::vector<std::uint8_t> bytes16 = {1, 0, 2, 0, 0xFF, 0xFF};
  std::vector<std::uint32_t> indices;
  ASSERT_EQ(gfxutil::ReadIndices(bytes16, gpu::format::INDEX16, indices), gpu::Result::Ok);
  EXPECT_EQ(indices, (std::vector<std::uint32_t>{1, 2, 65535}));
  std::vector<std::uint8_t> written;
  ASSERT_EQ(gfxutil::WriteIndices(indices, gpu::format::INDEX16, written), gpu::Result::Ok);
  EXPECT_EQ(written, bytes16);

  const std::vector<std::uint32_t> wide = {0, 70000, 3};
  ASSERT_EQ(gfxutil::WriteIndices(wide, gpu::format::INDEX32, written), gpu::Result::Ok);
  EXPECT_EQ(written.size(), 12u);
  ASSERT_EQ(gfxutil::ReadIndices(written, gpu::format::INDEX32, indices), gpu::Result::Ok);
  EXPECT_EQ(indices, wide);

  EXPECT_EQ(gfxutil::WriteIndices(wide, gpu::format::INDEX16, written), gpu::Result::InvalidCall);
  EXPECT_EQ(written.size(), 12u);
  EXPECT_EQ(gfxutil::ReadIndices({bytes16.data(), 5}, gpu::format::INDEX16, indices),
            gpu::Result::InvalidCall);
  EXPECT_EQ(gfxutil::ReadIndices({bytes16.data(), 6}, gpu::format::INDEX32, indices),
            gpu::Result::InvalidCall);
  EXPECT_EQ(gfxutil::ReadIndices(bytes16, gpu::format::A8R8G8B8, indices), gpu::Result::InvalidCall);
  EXPECT_EQ(indices, wide);
  EXPECT_EQ(gfxutil::IndexFormatFor(65535), gpu::format::INDEX16);
  EXPECT_EQ(gfxutil::IndexFormatFor(65536), gpu::format::INDEX32);
}

}  // namespace
}  // namespace vanta::test
