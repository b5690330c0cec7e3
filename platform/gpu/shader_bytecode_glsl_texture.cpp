// Texture instructions of the bytecode translator. Shader model 2 and 3 sample the sampler
// register they name; pixel shaders 1.x sample texture stage n with sampler n, at that stage's
// texture coordinates or at coordinates made from them (the formulas of the texture address
// instructions as published: bump mapping with the stage's BUMPENVMAT/BUMPENVL values, the
// texm3x2 and texm3x3 matrix families and depth replacement).
#include "platform/gpu/shader_bytecode_glsl_writer.h"

namespace vanta::gpu {

bool ShaderGlslWriter::IsTextureInstruction(Opcode opcode) const {
  switch (opcode) {
    case Opcode::Tex: case Opcode::TexLdd: case Opcode::TexLdl: case Opcode::TexCoord:
    case Opcode::TexKill: case Opcode::TexBem: case Opcode::TexBemL: case Opcode::TexReg2Ar:
    case Opcode::TexReg2Gb: case Opcode::TexReg2Rgb: case Opcode::TexM3x2Pad:
    case Opcode::TexM3x2Tex: case Opcode::TexM3x2Depth: case Opcode::TexM3x3Pad:
    case Opcode::TexM3x3Tex: case Opcode::TexM3x3: case Opcode::TexM3x3Spec:
    case Opcode::TexM3x3VSpec: case Opcode::TexDp3Tex: case Opcode::TexDp3: case Opcode::TexDepth:
    case Opcode::Bem:
      return true;
    default: return false;
  }
}

SamplerKind ShaderGlslWriter::UseSampler(std::uint32_t sampler, SamplerKind inferred) {
  if (sampler >= MaxSamplers) {
    Fail("sampler s" + std::to_string(sampler) + " does not exist");
    return inferred;
  }
  auto found = samplers_.find(sampler);
  if (found == samplers_.end()) {
    SamplerKind kind = sampler < options_.undeclaredSamplers.size() ? options_.undeclaredSamplers[sampler]
                                                                    : SamplerKind::Unknown;
    if (kind == SamplerKind::Unknown) kind = inferred;
    found = samplers_.emplace(sampler, ShaderSampler{sampler, kind, false, prefix_ + "s" + std::to_string(sampler)}).first;
  }
  return found->second.kind;
}

std::string ShaderGlslWriter::Sample(std::uint32_t sampler, SamplerKind inferred, const std::string& coordinate) {
  const SamplerKind kind = UseSampler(sampler, inferred);
  return "texture(" + prefix_ + "s" + std::to_string(sampler) + ", " + coordinate +
         (kind == SamplerKind::Flat ? ".xy)" : ".xyz)");
}

std::optional<std::string> ShaderGlslWriter::TextureValue(const Instruction& in) {
  const std::uint32_t m = in.destination.number;
  const auto src = [&](int i) { return Source(in.sources[i]); };
  // Texture address instructions: t(m) from t(n), n being the source register.
  const auto n = [&] {
    if (in.sources[0].type != RegisterType::Texture) Fail("texture address instruction on a register other than t#");
    return Register(RegisterType::Texture, in.sources[0].number, false, {});
  };
  const auto dot = [&](std::uint32_t stage) { return "dot(" + TexCoord(stage) + ".xyz, " + n() + ".xyz)"; };
  const auto pad = [&](std::uint32_t stage) {
    if (stage >= MaxTextureStages) Fail("matrix texture instruction without its pad registers");
    pads_.set(stage % MaxTextureStages);
    return "pad" + std::to_string(stage % MaxTextureStages);
  };
  const auto bumped = [&](const std::string& du, std::uint32_t stage) {
    if (stage >= MaxTextureStages) Fail("bump mapping on a stage that does not exist");
    frameValuesBlock_ = true;
    const std::string s = std::to_string(stage);
    return "vec2(dot(" + du + ", bumpMatrix[" + s + "].xz), dot(" + du + ", bumpMatrix[" + s + "].yw))";
  };
  if (in.destination.type == RegisterType::Texture && m >= MaxTextureStages) {
    Fail("texture stage out of range");
    return std::nullopt;
  }
  switch (in.opcode) {
    case Opcode::Tex: {
      if (program_.major >= 2) {
        const SourceOperand& s = in.sources[1];
        if (s.type != RegisterType::Sampler) Fail("texld without a sampler register");
        const std::string name = prefix_ + "s" + std::to_string(s.number);
        const SamplerKind kind = UseSampler(s.number, SamplerKind::Flat);
        const std::string coordinate = src(0), lookup = coordinate + (kind == SamplerKind::Flat ? ".xy" : ".xyz");
        std::string value;
        if (in.control == kTexLdProject && kind != SamplerKind::Cube) {
          value = "textureProj(" + name + ", " + coordinate + ")";
        } else if (in.control == kTexLdBias && !vertex_) {
          value = "texture(" + name + ", " + lookup + ", " + coordinate + ".w)";
        } else {
          value = "texture(" + name + ", " + lookup + ")";
        }
        return value + SwizzleSuffix(s.swizzle);
      }
      if (program_.minor == 4) return Sample(m, SamplerKind::Flat, src(0));
      return Sample(m, SamplerKind::Flat, TexCoord(m));
    }
    case Opcode::TexLdl: case Opcode::TexLdd: {
      const SourceOperand& s = in.sources[1];
      if (s.type != RegisterType::Sampler) Fail("texture lookup without a sampler register");
      const SamplerKind kind = UseSampler(s.number, SamplerKind::Flat);
      const std::string part = kind == SamplerKind::Flat ? ".xy" : ".xyz";
      const std::string name = prefix_ + "s" + std::to_string(s.number), coordinate = src(0);
      if (in.opcode == Opcode::TexLdl) return "textureLod(" + name + ", " + coordinate + part + ", " + coordinate + ".w)";
      return "textureGrad(" + name + ", " + coordinate + part + ", " + src(2) + part + ", " + src(3) + part + ")";
    }
    case Opcode::TexCoord:
      if (program_.minor == 4) return src(0);  // texcrd
      return "vec4(clamp(" + TexCoord(m) + ".xyz, 0.0, 1.0), 1.0)";
    case Opcode::TexBem: case Opcode::TexBemL: {
      const std::string value = "texture(" + prefix_ + "s" + std::to_string(m) + ", " + TexCoord(m) + ".xy + " +
                                bumped(n() + ".xy", m) + ")";
      UseSampler(m, SamplerKind::Flat);
      if (in.opcode == Opcode::TexBem) return value;
      const std::string s = std::to_string(m);
      return value + " * (" + n() + ".z * bumpLuminance[" + s + "].x + bumpLuminance[" + s + "].y)";
    }
    case Opcode::Bem:
      return "vec4(" + src(0) + ".xy + " + bumped(src(1) + ".xy", m) + ", 0.0, 0.0)";
    case Opcode::TexReg2Ar: return Sample(m, SamplerKind::Flat, n() + ".wxyz");
    case Opcode::TexReg2Gb: return Sample(m, SamplerKind::Flat, n() + ".yzxw");
    case Opcode::TexReg2Rgb: return Sample(m, SamplerKind::Flat, n());
    case Opcode::TexDp3Tex: return Sample(m, SamplerKind::Flat, "vec4(" + dot(m) + ", 0.0, 0.0, 0.0)");
    case Opcode::TexDp3: return "vec4(" + dot(m) + ")";
    case Opcode::TexM3x2Pad: case Opcode::TexM3x3Pad:
      Line(pad(m) + " = " + dot(m) + ";");
      return std::nullopt;
    case Opcode::TexM3x2Tex:
      return Sample(m, SamplerKind::Flat, "vec4(" + pad(m - 1) + ", " + dot(m) + ", 0.0, 0.0)");
    case Opcode::TexM3x2Depth:
      depth_ = true;
      Line("{ float w = " + dot(m) + "; oDepth = w == 0.0 ? 1.0 : " + pad(m - 1) + " / w; }");
      return std::nullopt;
    case Opcode::TexM3x3:
      return "vec4(" + pad(m - 2) + ", " + pad(m - 1) + ", " + dot(m) + ", 1.0)";
    case Opcode::TexM3x3Tex:
      return Sample(m, SamplerKind::Cube, "vec4(" + pad(m - 2) + ", " + pad(m - 1) + ", " + dot(m) + ", 0.0)");
    case Opcode::TexM3x3Spec: case Opcode::TexM3x3VSpec: {
      // The normal from the matrix reflects the eye vector: a constant, or the w of the three
      // coordinate sets.
      const std::string normal = "vec3(" + pad(m - 2) + ", " + pad(m - 1) + ", " + dot(m) + ")";
      const std::string eye = in.opcode == Opcode::TexM3x3Spec
                                  ? src(1) + ".xyz"
                                  : "vec3(" + TexCoord(m - 2) + ".w, " + TexCoord(m - 1) + ".w, " + TexCoord(m) + ".w)";
      const std::string name = NewName("reflect");
      Line("vec3 n" + name + " = " + normal + ", e" + name + " = " + eye + ";");
      return Sample(m, SamplerKind::Cube, "vec4(2.0 * n" + name + " * dot(n" + name + ", e" + name + ") / dot(n" +
                                              name + ", n" + name + ") - e" + name + ", 0.0)");
    }
    case Opcode::TexDepth:
      depth_ = true;
      Line("oDepth = clamp(r5.y == 0.0 ? 1.0 : r5.x / r5.y, 0.0, 1.0);");
      temps_ = std::max(temps_, 6u);
      return std::nullopt;
    case Opcode::TexKill: {
      const DestinationOperand& d = in.destination;
      // Pixel shaders 1.x test the coordinates' u, v, w; later ones the written components.
      const std::string x = d.type == RegisterType::Texture && pixel1x_ ? TexCoord(d.number)
                                                                          : Register(d.type, d.number, false, {});
      std::string test;
      const std::uint8_t mask = pixel1x_ ? 0x7 : d.writeMask;
      for (int i = 0; i < 4; ++i) {
        if (!(mask & (1 << i))) continue;
        test += (test.empty() ? "" : " || ") + x + "." + "xyzw"[i] + " < 0.0";
      }
      if (!test.empty()) Line("if (" + test + ") discard;");
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

}  // namespace vanta::gpu
