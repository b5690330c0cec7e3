// Uniform tables and matrix stores (see hlsl_uniforms.h and hlsl_shader.h). glslang lays HLSL
// matrices out as Direct3D does: a column_major floatRxC is a GLSL row_major matrix of R
// columns, so each of its registers holds an HLSL column; either way GLSL's columns are HLSL's
// rows and GLSL's vector size HLSL's columns.
#include "platform/gfxutil/hlsl_uniforms.h"

#include <cstring>

namespace vanta::gfxutil {
namespace {

constexpr std::uint32_t kRegisterBytes = 16;

std::optional<HlslType> TypeOf(spvc_basetype base) {
  switch (base) {
    case SPVC_BASETYPE_FP32: return HlslType::Float;
    case SPVC_BASETYPE_INT32: return HlslType::Int;
    case SPVC_BASETYPE_UINT32: case SPVC_BASETYPE_BOOLEAN: return HlslType::Bool;  // bools are stored as uint
    case SPVC_BASETYPE_STRUCT: return HlslType::Struct;
    default: return std::nullopt;
  }
}

}  // namespace

gpu::ShaderResult<std::vector<HlslUniform>> ReflectUniforms(spvc_compiler compiler, spvc_type_id block) {
  using Result = gpu::ShaderResult<std::vector<HlslUniform>>;
  std::vector<HlslUniform> uniforms;
  const spvc_type blockType = spvc_compiler_get_type_handle(compiler, block);
  for (unsigned i = 0; i < spvc_type_get_num_member_types(blockType); ++i) {
    const spvc_type type = spvc_compiler_get_type_handle(compiler, spvc_type_get_member_type(blockType, i));
    HlslUniform u;
    u.name = spvc_compiler_get_member_name(compiler, block, i);
    const auto kind = TypeOf(spvc_type_get_basetype(type));
    if (!kind) return Result::Failure("global " + u.name + " has a type Direct3D 9 constants cannot hold");
    u.type = *kind;
    unsigned offset = 0;
    std::size_t size = 0;
    spvc_compiler_type_struct_member_offset(compiler, blockType, i, &offset);
    spvc_compiler_get_declared_struct_member_size(compiler, blockType, i, &size);
    u.offset = offset;
    u.size = static_cast<std::uint32_t>(size);
    u.registerIndex = offset / kRegisterBytes;
    if (u.type != HlslType::Struct) {
      u.rows = spvc_type_get_columns(type);
      u.columns = spvc_type_get_vector_size(type);
    }
    u.columnMajor = u.rows > 1 && spvc_compiler_has_member_decoration(compiler, block, i, SpvDecorationRowMajor);
    if (spvc_type_get_num_array_dimensions(type) > 0) {
      u.elements = spvc_type_get_array_dimension(type, 0);
      unsigned stride = 0;
      spvc_compiler_type_struct_member_array_stride(compiler, blockType, i, &stride);
      u.arrayStride = stride;
    }
    uniforms.push_back(std::move(u));
  }
  return uniforms;
}

void StoreMatrix(const HlslUniform& u, std::uint32_t element, std::span<const float> values,
                 std::span<std::uint8_t> block) {
  if (values.size() < std::size_t{u.rows} * u.columns || (u.elements ? element >= u.elements : element > 0)) return;
  for (std::uint32_t r = 0; r < u.rows; ++r) {
    for (std::uint32_t c = 0; c < u.columns; ++c) {
      const std::size_t at = std::size_t{u.offset} + std::size_t{element} * u.arrayStride +
                             (u.columnMajor ? c * kRegisterBytes + r * 4 : r * kRegisterBytes + c * 4);
      if (at + 4 > block.size()) return;
      std::memcpy(block.data() + at, &values[r * u.columns + c], 4);
    }
  }
}

}  // namespace vanta::gfxutil
