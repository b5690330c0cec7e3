// Texture operations as GLSL (see shader_generator_ops.h). The formulas are the documented ones;
// the four "modulate ... add" operations are colour operations, and used as alpha operations
// they apply the same formula to the alpha values.
#include "platform/gpu/shader_generator_ops.h"

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

bool IsKnownOp(std::uint32_t op) { return op >= top::Disable && op <= top::Lerp; }

bool OpReadsArgument(std::uint32_t op, int argument) {
  switch (op) {
    case top::Disable: case top::BumpEnvMap: case top::BumpEnvMapLuminance: return false;
    case top::SelectArg1: case top::PreModulate: return argument == 1;
    case top::SelectArg2: return argument == 2;
    case top::MultiplyAdd: case top::Lerp: return true;
    default: return IsKnownOp(op) && argument != 0;
  }
}

bool OpReadsTextureAlpha(std::uint32_t op) {
  return op == top::BlendTextureAlpha || op == top::BlendTextureAlphaPM;
}

bool IsBumpOp(std::uint32_t op) { return op == top::BumpEnvMap || op == top::BumpEnvMapLuminance; }

namespace {

std::string Register(std::uint8_t argument, int stage) {
  switch (argument & ta::SelectMask) {
    case ta::Diffuse: return "diffuse";
    case ta::Texture: return "tex" + std::to_string(stage);
    case ta::TFactor: return "textureFactor";
    case ta::Specular: return "specular";
    case ta::Temp: return "temp";
    case ta::Constant: return "stageConstant[" + std::to_string(stage) + "]";
    default: return "current";
  }
}

const char* Swizzle(Channels channels) { return channels == Channels::Colour ? ".rgb" : ".a"; }

}  // namespace

std::string ArgumentGlsl(std::uint8_t argument, int stage, Channels channels) {
  std::string value = Register(argument, stage);
  if (argument & ta::AlphaReplicate) {
    value = channels == Channels::Colour ? "vec3(" + value + ".a)" : value + ".a";
  } else {
    value += Swizzle(channels);
  }
  if (argument & ta::Complement) value = "(1.0 - " + value + ")";
  return "(" + value + ")";
}

std::string OpGlsl(std::uint8_t op, int stage, Channels channels, const std::uint8_t (&args)[3]) {
  const std::string a0 = ArgumentGlsl(args[0], stage, channels);
  const std::string a1 = ArgumentGlsl(args[1], stage, channels);
  const std::string a2 = ArgumentGlsl(args[2], stage, channels);
  const bool colour = channels == Channels::Colour;
  // Arg1's alpha, which the "modulate ... add" colour operations mix in.
  const std::string alpha1 = colour ? ArgumentGlsl(args[1], stage, Channels::Alpha) : a1;
  const std::string texture = "tex" + std::to_string(stage);
  switch (op) {
    case top::SelectArg1: return a1;
    case top::SelectArg2: return a2;
    case top::Modulate: return a1 + " * " + a2;
    case top::Modulate2x: return a1 + " * " + a2 + " * 2.0";
    case top::Modulate4x: return a1 + " * " + a2 + " * 4.0";
    case top::Add: return a1 + " + " + a2;
    case top::AddSigned: return a1 + " + " + a2 + " - 0.5";
    case top::AddSigned2x: return "(" + a1 + " + " + a2 + " - 0.5) * 2.0";
    case top::Subtract: return a1 + " - " + a2;
    case top::AddSmooth: return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    case top::BlendDiffuseAlpha: return "mix(" + a2 + ", " + a1 + ", diffuse.a)";
    case top::BlendTextureAlpha: return "mix(" + a2 + ", " + a1 + ", " + texture + ".a)";
    case top::BlendFactorAlpha: return "mix(" + a2 + ", " + a1 + ", textureFactor.a)";
    case top::BlendTextureAlphaPM: return a1 + " + " + a2 + " * (1.0 - " + texture + ".a)";
    case top::BlendCurrentAlpha: return "mix(" + a2 + ", " + a1 + ", current.a)";
    case top::PreModulate: {
      if (stage + 1 >= MaxTextureStages) return a1;
      return a1 + " * tex" + std::to_string(stage + 1) + Swizzle(channels);
    }
    case top::ModulateAlphaAddColor: return a1 + " + " + alpha1 + " * " + a2;
    case top::ModulateColorAddAlpha: return a1 + " * " + a2 + " + " + alpha1;
    case top::ModulateInvAlphaAddColor: return "(1.0 - " + alpha1 + ") * " + a2 + " + " + a1;
    case top::ModulateInvColorAddAlpha: return "(1.0 - " + a1 + ") * " + a2 + " + " + alpha1;
    case top::DotProduct3:
      return colour ? "vec3(4.0 * dot(" + a1 + " - 0.5, " + a2 + " - 0.5))"
                    : "4.0 * (" + a1 + " - 0.5) * (" + a2 + " - 0.5)";
    case top::MultiplyAdd: return a0 + " + " + a1 + " * " + a2;
    case top::Lerp: return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    default: return std::string("current") + Swizzle(channels);  // the bump operations
  }
}

std::string FogFunctionGlsl(std::uint8_t formula) {
  std::string body;
  switch (formula) {
    case fogmode::Exp: body = "exp(-depth * fog.z)"; break;
    case fogmode::Exp2: body = "exp(-(depth * fog.z) * (depth * fog.z))"; break;
    default: body = "(fog.y - depth) * fog.w"; break;
  }
  return "float FogFactor(float depth) { return clamp(" + body + ", 0.0, 1.0); }\n";
}

}  // namespace vanta::gpu
