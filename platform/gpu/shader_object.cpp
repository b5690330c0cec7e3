#include "platform/gpu/shader_object.h"

#include "platform/gpu/shader_bytecode_glsl.h"
#include "platform/gpu/shader_interface.h"

namespace vanta::gpu {
namespace {

std::uint32_t shadersMade = 0;

template <typename Interface>
class GlShader final : public Interface {
 public:
  GlShader(Device* device, ShaderSource source) : Interface(device), source_(std::move(source)) {}
  const std::vector<std::uint8_t>& Function() const override { return source_.function; }
  const ShaderSource& Source() const { return source_; }

 private:
  ShaderSource source_;
};

ShaderSource SourceFrom(TranslatedShader stage, std::vector<std::uint8_t> function) {
  ShaderSource source;
  source.id = ++shadersMade;
  source.flatText = WithFlatColours(stage.glsl);
  source.stage = std::move(stage);
  source.function = std::move(function);
  return source;
}

template <typename Interface>
Result Create(Device* device, const TranslatedShader& stage, ShaderStage kind,
              std::vector<std::uint8_t> function, Interface*& shader) {
  shader = nullptr;
  if (stage.stage != kind) return Result::InvalidCall;
  shader = new GlShader<Interface>(device, SourceFrom(stage, std::move(function)));
  return Result::Ok;
}

template <typename Interface>
Result CreateFromBytecode(Device* device, const void* function, std::size_t size,
                          ShaderStage kind, Interface*& shader) {
  shader = nullptr;
  if (!function || size == 0) return Result::InvalidCall;
  const auto* bytes = static_cast<const std::uint8_t*>(function);
  const auto translated = TranslateShaderBytecode({bytes, size});
  if (!translated) return Result::InvalidCall;
  return Create(device, translated.value(), kind, std::vector<std::uint8_t>(bytes, bytes + size),
                shader);
}

}  // namespace

Result CreateGlVertexShader(Device* device, const void* function, std::size_t size,
                            VertexShader*& shader) {
  return CreateFromBytecode(device, function, size, ShaderStage::Vertex, shader);
}

Result CreateGlPixelShader(Device* device, const void* function, std::size_t size,
                           PixelShader*& shader) {
  return CreateFromBytecode(device, function, size, ShaderStage::Pixel, shader);
}

Result CreateGlVertexShader(Device* device, const TranslatedShader& stage, VertexShader*& shader) {
  return Create(device, stage, ShaderStage::Vertex, {}, shader);
}

Result CreateGlPixelShader(Device* device, const TranslatedShader& stage, PixelShader*& shader) {
  return Create(device, stage, ShaderStage::Pixel, {}, shader);
}

const ShaderSource& SourceOf(const VertexShader& shader) {
  return static_cast<const GlShader<VertexShader>&>(shader).Source();
}

const ShaderSource& SourceOf(const PixelShader& shader) {
  return static_cast<const GlShader<PixelShader>&>(shader).Source();
}

}  // namespace vanta::gpu
