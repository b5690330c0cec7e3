// SPIR-V from the HLSL front end to GLSL 330 with the engine's stage interface (see
// hlsl_shader.h). SPIRV-Cross writes the program; every stage input and output it declares is
// renamed vanta_inN / vanta_outN and turned into a plain global, its main becomes hlsl_main,
// and a main of our own fills the inputs from attributes or varyings, runs it, and hands the
// outputs on under the conventional names.
#include "platform/gfxutil/hlsl_spirv_glsl.h"

#include <spirv_cross_c.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "platform/gfxutil/hlsl_semantics.h"
#include "platform/gfxutil/hlsl_uniforms.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/renderer_uniforms.h"
#include "platform/gpu/shader_interface.h"

namespace vanta::gfxutil {
namespace {

using Result = gpu::ShaderResult<HlslShader>;

// One stage input or output as the wrapper sees it.
struct Io {
  std::string name;  // vanta_inN / vanta_outN
  std::string type;  // its GLSL type
  int components = 4;
  HlslSemantic semantic;
};

struct ContextDeleter {
  void operator()(spvc_context_s* context) const { spvc_context_destroy(context); }
};

std::string GlslType(spvc_basetype base, unsigned components) {
  std::string scalar, prefix;
  switch (base) {
    case SPVC_BASETYPE_FP32: scalar = "float"; prefix = "vec"; break;
    case SPVC_BASETYPE_INT32: scalar = "int"; prefix = "ivec"; break;
    case SPVC_BASETYPE_UINT32: scalar = "uint"; prefix = "uvec"; break;
    case SPVC_BASETYPE_BOOLEAN: scalar = "bool"; prefix = "bvec"; break;
    default: return "";
  }
  return components == 1 ? scalar : prefix + std::to_string(components);
}

// `name` as a float vector of its own size, then padded to a vec4 as Direct3D pads.
std::string AsVec4(const Io& io) {
  const std::string value = io.components == 1 ? "float(" + io.name + ")"
                                               : "vec" + std::to_string(io.components) + "(" + io.name + ")";
  return gpu::PaddedVec4(value, io.components);
}

class CrossCompiler {
 public:
  CrossCompiler(gpu::ShaderStage stage, const HlslOptions& options)
      : stage_(stage), options_(options), prefix_(stage == gpu::ShaderStage::Vertex ? "vs_" : "ps_") {}

  Result Run(const std::vector<std::uint32_t>& spirv) {
    spvc_context raw = nullptr;
    if (spvc_context_create(&raw) != SPVC_SUCCESS) return Result::Failure("SPIRV-Cross cannot start");
    context_.reset(raw);
    spvc_parsed_ir ir = nullptr;
    if (spvc_context_parse_spirv(raw, spirv.data(), spirv.size(), &ir) != SPVC_SUCCESS ||
        spvc_context_create_compiler(raw, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &compiler_) !=
            SPVC_SUCCESS) {
      return Result::Failure(std::string("SPIRV-Cross: ") + spvc_context_get_last_error_string(raw));
    }
    spvc_resources resources = nullptr, used = nullptr;
    spvc_compiler_create_shader_resources(compiler_, &resources);
    // Samplers the shader never reads take no unit, as Direct3D allocates sampler registers.
    spvc_set active = nullptr;
    spvc_compiler_get_active_interface_variables(compiler_, &active);
    spvc_compiler_create_shader_resources_for_active_variables(compiler_, &used, active);
    if (!Interface(resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, "vanta_in", inputs_) ||
        !Interface(resources, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, "vanta_out", outputs_) || !Uniforms(resources) ||
        !Samplers(used)) {
      return Result::Failure(error_);
    }
    spvc_compiler_options options = nullptr;
    spvc_compiler_create_compiler_options(compiler_, &options);
    spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 330);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION, SPVC_FALSE);
    spvc_compiler_install_compiler_options(compiler_, options);
    const char* text = nullptr;
    if (spvc_compiler_compile(compiler_, &text) != SPVC_SUCCESS) {
      return Result::Failure(std::string("SPIRV-Cross: ") + spvc_context_get_last_error_string(raw));
    }
    if (!Assemble(text)) return Result::Failure(error_);
    result_.shader.stage = stage_;
    result_.shader.flatColours = options_.flatColours;
    result_.shader.usesFrameValues = stage_ == gpu::ShaderStage::Vertex;
    return std::move(result_);
  }

 private:
  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }

  bool Interface(spvc_resources resources, spvc_resource_type kind, const char* stem, std::vector<Io>& list) {
    const spvc_reflected_resource* items = nullptr;
    std::size_t count = 0;
    spvc_resources_get_resource_list_for_type(resources, kind, &items, &count);
    const bool output = kind == SPVC_RESOURCE_TYPE_STAGE_OUTPUT;
    for (std::size_t i = 0; i < count; ++i) {
      const spvc_variable_id id = items[i].id;
      const char* text = spvc_compiler_get_decoration_string(compiler_, id, SpvDecorationUserSemantic);
      const std::string semantic = text ? text : "";
      const auto parsed = ParseSemantic(semantic, stage_, output);
      if (!parsed) {
        return Fail(std::string(output ? "output " : "input ") + items[i].name + " has no Direct3D 9 semantic (" +
                    (semantic.empty() ? "none" : semantic) + ")");
      }
      const spvc_type type = spvc_compiler_get_type_handle(compiler_, items[i].type_id);
      const unsigned components = spvc_type_get_vector_size(type);
      const std::string glslType = GlslType(spvc_type_get_basetype(type), components);
      if (glslType.empty() || spvc_type_get_columns(type) != 1 || spvc_type_get_num_array_dimensions(type) != 0) {
        return Fail(std::string("stage value ") + items[i].name + " is not a scalar or vector");
      }
      Io io{stem + std::to_string(list.size()), glslType, static_cast<int>(components), *parsed};
      spvc_compiler_set_name(compiler_, id, io.name.c_str());
      spvc_compiler_unset_decoration(compiler_, id, SpvDecorationLocation);
      list.push_back(std::move(io));
    }
    return true;
  }

  bool Uniforms(spvc_resources resources) {
    const spvc_reflected_resource* items = nullptr;
    std::size_t count = 0;
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, &items, &count);
    if (count == 0) return true;
    if (count > 1) return Fail("constant buffers beyond the globals are not Direct3D 9");
    // Each stage's block gets its own name: blocks of one name must match across a program.
    result_.shader.registerBlock.name = prefix_ + "Globals";
    spvc_compiler_set_name(compiler_, items[0].base_type_id,
                           result_.shader.registerBlock.name.c_str());
    spvc_compiler_set_name(compiler_, items[0].id, (prefix_ + "globals").c_str());
    std::size_t size = 0;
    spvc_compiler_get_declared_struct_size(compiler_, spvc_compiler_get_type_handle(compiler_, items[0].base_type_id), &size);
    result_.shader.registerBlock.size = static_cast<std::uint32_t>(size);
    auto uniforms = ReflectUniforms(compiler_, items[0].base_type_id);
    if (!uniforms) return Fail(uniforms.error());
    result_.uniforms = std::move(uniforms).value();
    return true;
  }

  bool Samplers(spvc_resources resources) {
    const spvc_reflected_resource* items = nullptr;
    std::size_t count = 0;
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_SEPARATE_IMAGE, &items, &count);
    if (count > 0) return Fail("separate texture and sampler objects are not Direct3D 9 samplers");
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, &items, &count);
    for (std::size_t i = 0; i < count; ++i) {
      gpu::ShaderSampler sampler;
      sampler.registerIndex = spvc_compiler_get_decoration(compiler_, items[i].id, SpvDecorationBinding);
      switch (spvc_type_get_image_dimension(spvc_compiler_get_type_handle(compiler_, items[i].type_id))) {
        case SpvDim2D: sampler.kind = gpu::SamplerKind::Flat; break;
        case SpvDimCube: sampler.kind = gpu::SamplerKind::Cube; break;
        case SpvDim3D: sampler.kind = gpu::SamplerKind::Volume; break;
        default: return Fail(std::string("sampler ") + items[i].name + " is of a kind Direct3D 9 has not");
      }
      sampler.name = spvc_compiler_get_name(compiler_, items[i].id);
      result_.shader.samplers.push_back(std::move(sampler));
    }
    return true;
  }

  // "[layout(...)] [flat] in|out <type> vanta_inN;"
  bool IsOurDeclaration(const std::string& line) const {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    if (tokens.size() < 3 || tokens.back().back() != ';') return false;
    const std::string name = tokens.back().substr(0, tokens.back().size() - 1);
    const std::string& direction = tokens[tokens.size() - 3];
    const auto named = [&](const std::vector<Io>& list) {
      return std::any_of(list.begin(), list.end(), [&](const Io& io) { return io.name == name; });
    };
    return (direction == "in" && named(inputs_)) || (direction == "out" && named(outputs_));
  }

  // Our IO declarations become plain globals; main becomes hlsl_main.
  std::string Rewrite(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    bool renamedMain = false;
    while (std::getline(in, line)) {
      if (line == "void main()") {
        line = "void hlsl_main()";
        renamedMain = true;
      } else if (IsOurDeclaration(line)) {
        const std::size_t name = line.rfind(' ');
        line = line.substr(line.rfind(' ', name - 1) + 1);  // "<type> <name>;"
      }
      out += line + "\n";
    }
    if (!renamedMain) Fail("SPIRV-Cross wrote no main function");
    return out;
  }

  bool Assemble(const std::string& text) {
    // Keep SPIRV-Cross's leading preprocessor lines (version, extensions) first.
    std::size_t body = 0;
    while (body < text.size() && text[body] == '#') body = text.find('\n', body) + 1;
    std::string head = "#version 330 core\n";
    for (std::size_t at = text.find('\n') + 1; at < body; at = text.find('\n', at) + 1) {
      head += text.substr(at, text.find('\n', at) - at + 1);
    }
    std::string declarations, prologue, epilogue;
    const bool vertex = stage_ == gpu::ShaderStage::Vertex;
    if (vertex) {
      declarations += gpu::kFrameValuesGlsl;
      if (!VertexInputs(declarations, prologue) || !VertexOutputs(text, declarations, epilogue)) return false;
    } else if (!PixelInputs(declarations, prologue) || !PixelOutputs(declarations, epilogue)) {
      return false;
    }
    const std::string program = Rewrite(text.substr(body));
    result_.shader.glsl = head + declarations + program + "void main() {\n" + prologue + "  hlsl_main();\n" +
                          epilogue + "}\n";
    return error_.empty();
  }

  bool VertexInputs(std::string& declarations, std::string& prologue) {
    std::vector<gpu::UsagePair> pairs;
    for (const Io& io : inputs_) pairs.push_back({io.semantic.usage, io.semantic.index});
    auto bound = gpu::BindVertexInputs(pairs);
    if (!bound) return Fail(bound.error());
    result_.shader.inputs = std::move(bound).value();
    declarations += gpu::VertexInputDeclarations(result_.shader.inputs);
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      prologue += "  " + inputs_[i].name + " = " + inputs_[i].type + "(" + result_.shader.inputs[i].name + ");\n";
    }
    return true;
  }

  bool VertexOutputs(const std::string& text, std::string& declarations, std::string& epilogue) {
    gpu::VertexVaryings varyings;
    std::string position, pointSize;
    epilogue += varyings.Defaults();
    for (const Io& io : outputs_) {
      const std::uint8_t usage = io.semantic.usage, index = io.semantic.index;
      if (usage == gpu::declusage::Position && index == 0) {
        if (io.components != 4) return Fail("the position output is not a float4");
        position = io.name;
        continue;
      }
      if (usage == gpu::declusage::PSize && index == 0) {
        pointSize = "float(" + io.name + ")";
        continue;
      }
      const gpu::Varying varying = gpu::VaryingOf(usage, index);
      if (!varyings.Write(varying)) return Fail("two outputs carry " + varying.name);
      epilogue += "  " + varying.name + " = " + (varying.components == 1 ? "float(" + io.name + ")" : AsVec4(io)) + ";\n";
    }
    // An out parameter with POSITION or PSIZE comes through as GL's own variable.
    if (position.empty() && text.find("gl_Position") != std::string::npos) {
      epilogue += "  vec4 vanta_clip = gl_Position;\n";
      position = "vanta_clip";
    }
    if (position.empty()) return Fail("the vertex shader has no POSITION output");
    epilogue += gpu::PositionFromClipSpace(position);
    const bool ownPointSize = text.find("gl_PointSize") != std::string::npos;
    if (!ownPointSize) epilogue += gpu::PointSizeStatement(pointSize);
    declarations += varyings.Declarations(options_.flatColours);
    varyings.AppendOutputs(result_.shader.outputs);
    result_.shader.outputs.push_back({gpu::declusage::Position, 0, "gl_Position", std::nullopt, true});
    result_.shader.outputs.push_back(
        {gpu::declusage::PSize, 0, "gl_PointSize", std::nullopt, ownPointSize || !pointSize.empty()});
    return true;
  }

  bool PixelInputs(std::string& declarations, std::string& prologue) {
    using Kind = HlslSemantic::Kind;
    for (const Io& io : inputs_) {
      std::string value;
      switch (io.semantic.kind) {
        case Kind::PixelPosition: value = "vec4(gl_FragCoord.xy - 0.5, 0.0, 1.0)"; break;
        case Kind::FragCoord: value = "gl_FragCoord"; break;
        case Kind::Face: value = io.type == "bool" ? "gl_FrontFacing" : "(gl_FrontFacing ? 1.0 : -1.0)"; break;
        default: {
          const gpu::Varying varying = gpu::VaryingOf(io.semantic.usage, io.semantic.index);
          const bool seen = std::any_of(result_.shader.inputs.begin(), result_.shader.inputs.end(),
                                        [&](const gpu::ShaderInput& in) { return in.name == varying.name; });
          if (!seen) {
            declarations += gpu::VaryingDeclaration(varying, false, options_.flatColours);
            result_.shader.inputs.push_back({varying.usage, varying.usageIndex, varying.name, std::nullopt});
          }
          value = varying.name;
        }
      }
      prologue += "  " + io.name + " = " + io.type + "(" + value + ");\n";
    }
    return true;
  }

  bool PixelOutputs(std::string& declarations, std::string& epilogue) {
    for (const Io& io : outputs_) {
      if (io.semantic.kind == HlslSemantic::Kind::Depth) {
        epilogue += "  gl_FragDepth = float(" + io.name + ");\n";
        result_.shader.outputs.push_back({gpu::declusage::Depth, 0, "gl_FragDepth", std::nullopt, true});
        continue;
      }
      const std::uint32_t n = io.semantic.index;
      declarations += gpu::ColourOutputDeclaration(n);
      epilogue += "  " + gpu::ColourOutputName(n) + " = " + AsVec4(io) + ";\n";
      result_.shader.outputs.push_back({gpu::declusage::Color, io.semantic.index, gpu::ColourOutputName(n), n, true});
    }
    return true;
  }

  gpu::ShaderStage stage_;
  HlslOptions options_;
  std::string prefix_;
  std::unique_ptr<spvc_context_s, ContextDeleter> context_;
  spvc_compiler compiler_ = nullptr;
  std::vector<Io> inputs_, outputs_;
  HlslShader result_;
  std::string error_;
};

}  // namespace

gpu::ShaderResult<HlslShader> GlslFromSpirv(const std::vector<std::uint32_t>& spirv, gpu::ShaderStage stage,
                                            const HlslOptions& options) {
  return CrossCompiler(stage, options).Run(spirv);
}

}  // namespace vanta::gfxutil
