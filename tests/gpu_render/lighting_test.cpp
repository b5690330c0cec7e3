// Per-vertex lighting against the published fixed-function equations, computed here from the
// light, material and vertex values, for a camera-facing quad whose corners light alike: light
// kinds (directional, point, spot) and their attenuation, range and cones, material colour
// sources, global and light ambient, emissive, specular with and without a local viewer, vertices
// without normals and normal normalisation. Lights are placed in camera space and given to the
// device in world space.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/gpu_render/scene_fixture.h"

namespace vanta::test {
namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};
Rgba operator*(Rgba c, double s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
Rgba Mul(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Rgba Add(Rgba a, Rgba b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Rgba FromArgb(std::uint32_t argb) {
  return {Channel(argb, 16) / 255.0, Channel(argb, 8) / 255.0, Channel(argb, 0) / 255.0,
          Channel(argb, 24) / 255.0};
}
gpu::ColourValue Value(Rgba c) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
          static_cast<float>(c.a)};
}
Rgba FromValue(gpu::ColourValue c) { return {c.r, c.g, c.b, c.a}; }

constexpr double kDepth = 5, kHalf = 1;  // the quad: corners (+-1, +-1, 5), facing the camera
constexpr Vec3 kCorner{kHalf, kHalf, kDepth};
const double kCornerDistance = Length(kCorner);  // from the camera

constexpr std::uint32_t kVertexDiffuse = 0xC0A08060;

// A light in camera space.
struct LightSpec {
  gpu::LightType type = gpu::LightType::Directional;
  Rgba diffuse{1, 1, 1, 1}, specular{0, 0, 0, 0}, ambient{0, 0, 0, 0};
  Vec3 position, direction{0, 0, 1};
  double range = 1000, falloff = 1, att0 = 1, att1 = 0, att2 = 0, theta = 0, phi = 0;
};

struct Case {
  std::string name;
  std::vector<LightSpec> lights = {};
  gpu::Material material = {};
  std::vector<std::pair<gpu::RenderStateType, std::uint32_t>> states = {};
  std::uint32_t vertexDiffuse = kVertexDiffuse, vertexSpecular = 0;
  bool hasNormal = true;
  double worldScale = 1;
  bool hasSpecularColour = true;
};

struct Render {  // the lighting render states a case ends up with
  std::uint32_t ambient = 0, colourVertex = 1, localViewer = 1, normalize = 0, specular = 0;
  std::uint32_t sources[4] = {gpu::mcs::Color1, gpu::mcs::Material, gpu::mcs::Color2,
                              gpu::mcs::Material};  // diffuse, ambient, specular, emissive
};
Render RenderOf(const Case& c) {
  Render r;
  for (const auto& [state, value] : c.states) {
    switch (state) {
      case gpu::rs::Ambient: r.ambient = value; break;
      case gpu::rs::ColorVertex: r.colourVertex = value; break;
      case gpu::rs::LocalViewer: r.localViewer = value; break;
      case gpu::rs::NormalizeNormals: r.normalize = value; break;
      case gpu::rs::SpecularEnable: r.specular = value; break;
      case gpu::rs::DiffuseMaterialSource: r.sources[0] = value; break;
      case gpu::rs::AmbientMaterialSource: r.sources[1] = value; break;
      case gpu::rs::SpecularMaterialSource: r.sources[2] = value; break;
      case gpu::rs::EmissiveMaterialSource: r.sources[3] = value; break;
      default: break;
    }
  }
  return r;
}

// The published equations at the quad's corner, in camera space; the pixel is the diffuse colour
// plus the specular one (when enabled), each clamped, with the diffuse alpha.
std::uint32_t Expected(const Case& c) {
  const Render r = RenderOf(c);
  const gpu::Material& m = c.material;
  const Rgba materials[4] = {FromValue(m.diffuse), FromValue(m.ambient), FromValue(m.specular),
                             FromValue(m.emissive)};
  Rgba source[4];
  for (int i = 0; i < 4; ++i) {
    source[i] = materials[i];
    if (r.colourVertex && r.sources[i] == gpu::mcs::Color1) source[i] = FromArgb(c.vertexDiffuse);
    if (r.colourVertex && r.sources[i] == gpu::mcs::Color2 && c.hasSpecularColour) {
      source[i] = FromArgb(c.vertexSpecular);
    }
  }
  const Rgba cd = source[0], ca = source[1], cs = source[2], ce = source[3];
  Vec3 normal = c.hasNormal ? Vec3{0, 0, -1 / c.worldScale} : Vec3{};
  if (r.normalize) normal = Normalised(normal);
  const Vec3 towardsEye = r.localViewer ? Normalised(kCorner * -1) : Vec3{0, 0, -1};

  Rgba ambient = FromArgb(r.ambient), diffuse, specular;
  for (const LightSpec& l : c.lights) {
    Vec3 towardsLight = Normalised(l.direction * -1);
    double scale = 1;
    if (l.type != gpu::LightType::Directional) {
      const Vec3 toLight = l.position - kCorner;
      const double d = Length(toLight);
      if (d > l.range) continue;
      towardsLight = Normalised(toLight);
      scale = 1 / (l.att0 + l.att1 * d + l.att2 * d * d);
      if (l.type == gpu::LightType::Spot) {
        const double rho = Dot(Normalised(l.direction * -1), towardsLight);
        const double inner = std::cos(l.theta / 2), outer = std::cos(l.phi / 2);
        if (rho <= outer) continue;
        if (rho <= inner) scale *= std::pow((rho - outer) / (inner - outer), l.falloff);
      }
    }
    ambient = Add(ambient, l.ambient * scale);
    const double facing = Dot(normal, towardsLight);
    if (facing <= 0) continue;
    diffuse = Add(diffuse, l.diffuse * (facing * scale));
    const double highlight = Dot(normal, Normalised(towardsEye + towardsLight));
    if (highlight > 0) specular = Add(specular, l.specular * (std::pow(highlight, m.power) * scale));
  }
  const Rgba lit = Add(Add(Mul(ca, ambient), Mul(cd, diffuse)), ce);
  const Rgba shine = r.specular ? Mul(cs, specular) : Rgba{};
  auto channel = [](double base, double added) {
    const double sum = std::clamp(base, 0.0, 1.0) + std::clamp(added, 0.0, 1.0);
    return static_cast<int>(std::lround(std::min(sum, 1.0) * 255));
  };
  return Argb(channel(cd.a, 0), channel(lit.r, shine.r), channel(lit.g, shine.g),
              channel(lit.b, shine.b));
}

gpu::Material MaterialOf(Rgba diffuse, Rgba ambient = {}, Rgba specular = {}, Rgba emissive = {},
                         double power = 0) {
  return {Value(diffuse), Value(ambient), Value(specular), Value(emissive),
          static_cast<float>(power)};
}

LightSpec Directional(Vec3 direction, Rgba diffuse = {1, 1, 1, 1}) {
  LightSpec l;
  l.direction = direction;
  l.diffuse = diffuse;
  return l;
}
LightSpec Positional(gpu::LightType type, double distance, double range, double att0, double att1,
                     double att2) {
  LightSpec l;
  l.type = type;
  l.position = {0, 0, kDepth - std::sqrt(distance * distance - 2 * kHalf * kHalf)};  // on the axis
  l.direction = {0, 0, 1};
  l.range = range;
  l.att0 = att0;
  l.att1 = att1;
  l.att2 = att2;
  return l;
}
LightSpec Spot(double theta, double phi, double falloff) {
  LightSpec l = Positional(gpu::LightType::Spot, kCornerDistance, 100, 1, 0, 0);
  l.position = {};  // at the camera, along the view axis
  l.theta = theta;
  l.phi = phi;
  l.falloff = falloff;
  return l;
}

class LightingTest : public SceneTest {
 protected:
  void Draw(const Case& c) {
    Set(gpu::rs::Lighting, 1);
    for (const auto& [state, value] : c.states) Set(state, value);
    device->SetMaterial(c.material);
    SetWorld(c.worldScale);
    for (std::uint32_t n = 0; n < c.lights.size(); ++n) {
      const LightSpec& l = c.lights[n];
      gpu::Light light;
      light.type = l.type;
      light.diffuse = Value(l.diffuse);
      light.specular = Value(l.specular);
      light.ambient = Value(l.ambient);
      const Vec3 p = ToWorld(l.position), d = ToWorld(l.direction, 0);
      light.position = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
      light.direction = {static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)};
      light.range = static_cast<float>(l.range);
      light.falloff = static_cast<float>(l.falloff);
      light.attenuation0 = static_cast<float>(l.att0);
      light.attenuation1 = static_cast<float>(l.att1);
      light.attenuation2 = static_cast<float>(l.att2);
      light.theta = static_cast<float>(l.theta);
      light.phi = static_cast<float>(l.phi);
      ASSERT_EQ(device->SetLight(n * 3 + 1, light), gpu::Result::Ok);  // sparse indices
      ASSERT_EQ(device->LightEnable(n * 3 + 1, true), gpu::Result::Ok);
    }
    // XYZ [| NORMAL] | DIFFUSE [| SPECULAR], written word by word.
    const std::uint32_t fvf = gpu::fvf::XYZ | gpu::fvf::Diffuse |
                              (c.hasNormal ? gpu::fvf::Normal : 0) |
                              (c.hasSpecularColour ? gpu::fvf::Specular : 0);
    const Vec3 n = NormalToObject({0, 0, -1});
    std::vector<std::uint32_t> words;
    auto add = [&](double value) { words.push_back(FloatBits(static_cast<float>(value))); };
    for (const Vec3& corner : QuadCorners(kDepth, kHalf)) {
      const Vec3 p = ToObject(corner);
      add(p.x), add(p.y), add(p.z);
      if (c.hasNormal) add(n.x), add(n.y), add(n.z);
      words.push_back(c.vertexDiffuse);
      if (c.hasSpecularColour) words.push_back(c.vertexSpecular);
    }
    ASSERT_EQ(device->SetFVF(fvf), gpu::Result::Ok);
    ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, words.data(),
                                      static_cast<std::uint32_t>(gpu::FvfStride(fvf))),
              gpu::Result::Ok);
  }

  // Back to the defaults for the next case.
  void Undo(const Case& c) {
    for (const auto& [state, value] : c.states) Set(state, gpu::DefaultRenderState(state));
    for (std::uint32_t n = 0; n < c.lights.size(); ++n) device->LightEnable(n * 3 + 1, false);
  }
};

TEST_F(LightingTest, LightKindsAndMaterialSourcesFollowTheEquations) {
  using gpu::LightType;
  using gpu::rs::AmbientMaterialSource, gpu::rs::DiffuseMaterialSource,
      gpu::rs::EmissiveMaterialSource, gpu::rs::SpecularMaterialSource, gpu::rs::ColorVertex,
      gpu::rs::SpecularEnable, gpu::rs::LocalViewer, gpu::rs::NormalizeNormals;
  const double pi = std::acos(-1.0);
  const Rgba grey{0.8, 0.6, 0.4, 0.5};
  const Vec3 slanted{std::sin(1.0), 0, std::cos(1.0)};  // 1 radian off the quad's normal
  const double third = 3 * kCornerDistance;             // a range putting the corner at a third
  LightSpec coloured = Directional(slanted, {1, 0.5, 0.25, 1});
  LightSpec shiny = Directional(slanted);
  shiny.specular = {0.9, 0.7, 0.5, 1};
  LightSpec headOn = Directional({0, 0, 1}, {0.3, 0.3, 0.3, 1});
  headOn.specular = {1, 1, 1, 1};
  LightSpec withAmbient = Positional(LightType::Point, kCornerDistance, third, 0, 1, 0);
  withAmbient.ambient = {0.5, 0.25, 0.125, 1};
  LightSpec cutOff = withAmbient;
  cutOff.range = kCornerDistance * 0.9;

  const std::vector<Case> cases = {
      {"directional, material diffuse", {Directional(slanted)}, MaterialOf(grey),
       {{DiffuseMaterialSource, gpu::mcs::Material}}},
      {"coloured directional, diffuse from the vertex colour", {coloured}, MaterialOf(grey), {},
       0x80C06040},
      {"vertex colours off: the material again", {coloured}, MaterialOf(grey),
       {{ColorVertex, 0}}, 0x80C06040},
      {"diffuse from the second colour", {coloured}, MaterialOf(grey),
       {{DiffuseMaterialSource, gpu::mcs::Color2}}, 0x80C06040, 0x40204080},
      {"a colour the vertex lacks falls back to the material", {coloured}, MaterialOf(grey),
       {{DiffuseMaterialSource, gpu::mcs::Color2}}, 0x80C06040, 0, true, 1, false},
      {"global ambient at 50 % on a material ambient", {}, MaterialOf(grey, {1, 0.5, 0.2, 1}),
       {{gpu::rs::Ambient, 0x00808080}}},
      {"ambient and emissive from the vertex colours", {},
       MaterialOf(grey, {1, 1, 1, 1}, {}, {0.1, 0.1, 0.1, 1}),
       {{gpu::rs::Ambient, 0x00404040}, {AmbientMaterialSource, gpu::mcs::Color1},
        {EmissiveMaterialSource, gpu::mcs::Color2}},
       0xFF206080, 0x00302010},
      {"point at a third of its range, constant attenuation",
       {Positional(LightType::Point, kCornerDistance, third, 1, 0, 0)}, MaterialOf(grey)},
      {"point, linear attenuation",
       {Positional(LightType::Point, kCornerDistance, third, 0, 0.3, 0)}, MaterialOf(grey)},
      {"point, quadratic attenuation",
       {Positional(LightType::Point, kCornerDistance, third, 0, 0, 0.06)}, MaterialOf(grey)},
      {"point, 1 / (1 + 9 d^2 / range^2) halves at a third",
       {Positional(LightType::Point, kCornerDistance, third, 1, 0, 9 / (third * third))},
       MaterialOf(grey)},
      {"a point light's ambient, attenuated", {withAmbient}, MaterialOf(grey, {1, 1, 1, 1})},
      {"beyond the range a light adds nothing, ambient included", {cutOff},
       MaterialOf(grey, {1, 1, 1, 1}), {{gpu::rs::Ambient, 0x00202020}}},
      {"spot, inside the inner cone", {Spot(pi / 3, pi / 2, 1)}, MaterialOf(grey)},
      {"spot, between the cones", {Spot(pi / 9, pi / 3, 2)}, MaterialOf(grey)},
      {"spot, outside the outer cone", {Spot(pi / 18, pi / 9, 1)}, MaterialOf(grey, {1, 1, 1, 1}),
       {{gpu::rs::Ambient, 0x00101010}}},
      {"specular with power, distant viewer", {shiny},
       MaterialOf(grey, {}, {1, 1, 1, 1}, {}, 12),
       {{SpecularEnable, 1}, {LocalViewer, 0}, {SpecularMaterialSource, gpu::mcs::Material}}},
      {"specular with a local viewer", {headOn}, MaterialOf(grey, {}, {0.5, 0.75, 1, 1}, {}, 40),
       {{SpecularEnable, 1}, {SpecularMaterialSource, gpu::mcs::Material}}},
      {"specular from the vertex's second colour", {headOn}, MaterialOf(grey, {}, {}, {}, 5),
       {{SpecularEnable, 1}}, kVertexDiffuse, 0x00402010},
      {"specular off: none", {shiny}, MaterialOf(grey, {}, {1, 1, 1, 1}, {}, 12),
       {{SpecularMaterialSource, gpu::mcs::Material}}},
      {"two lights add up and clamp", {Directional(slanted), Directional({0, 0, 1})},
       MaterialOf({1, 1, 1, 1}), {{DiffuseMaterialSource, gpu::mcs::Material}}},
      {"no normal: ambient and emissive only", {headOn},
       MaterialOf(grey, {1, 1, 1, 1}, {}, {0.2, 0.1, 0, 1}), {{gpu::rs::Ambient, 0x00303030}},
       kVertexDiffuse, 0, false},
      {"a scaled world shortens normals", {headOn}, MaterialOf(grey), {}, kVertexDiffuse, 0, true, 2},
      {"NORMALIZENORMALS restores them", {headOn}, MaterialOf(grey), {{NormalizeNormals, 1}},
       kVertexDiffuse, 0, true, 2},
  };
  int worst = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear(0xFF000000);
    Draw(c);
    const std::uint32_t expected = Expected(c);
    for (const auto& [x, y] : {std::pair{kWidth / 2, kHeight / 2}, std::pair{kWidth / 2 - 3, kHeight / 2 + 2}}) {
      const std::uint32_t actual = Pixel(x, y);
      EXPECT_TRUE(ColourNear(actual, expected, 3));
      for (int shift : {0, 8, 16, 24}) {
        worst = std::max(worst, std::abs(Channel(actual, shift) - Channel(expected, shift)));
      }
    }
    Undo(c);
  }
  RecordProperty("worst_difference", worst);
  std::printf("lighting: worst difference %d\n", worst);
}

}  // namespace
}  // namespace vanta::test
