// The renderer (see renderer.h): draws from vertex and index buffers go to GL at once; draws
// from memory collect in a batch that goes to GL as one draw when the target, primitive kind or
// vertex size changes, when a state it reads is about to change, when it is full, or on Flush.
// Before each GL draw the renderer redoes what the changed state groups feed: the program (from
// the key of the state that shapes it), the uniform blocks, the bound textures and samplers,
// and the fixed GL state.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/gpu/buffers.h"
#include "platform/gpu/renderer.h"
#include "platform/gpu/renderer_batch.h"
#include "platform/gpu/renderer_counters.h"
#include "platform/gpu/renderer_gl_state.h"
#include "platform/gpu/renderer_layout.h"
#include "platform/gpu/renderer_matrices.h"
#include "platform/gpu/renderer_programs.h"
#include "platform/gpu/renderer_samplers.h"
#include "platform/gpu/renderer_stream.h"
#include "platform/gpu/renderer_uniforms.h"
#include "platform/gpu/renderer_vertex_blocks.h"
#include "platform/gpu/renderer_vertex_input.h"
#include "platform/gpu/sampled_texture.h"
#include "platform/gpu/state_changes.h"
#include "platform/gpu/uniform_block.h"

namespace vanta::gpu {
namespace {

// Capacity in bytes of the stream that Flush writes batched vertices into: 4u << 20 is 4,194,304
// bytes (4 MiB).
constexpr std::size_t kVertexStreamBytes = 4u << 20;
// Capacity of the stream for batched indices. Flush always writes 32-bit indices, so 4 MiB holds
// 1,048,576 of them.
constexpr std::size_t kIndexStreamBytes = 4u << 20;

// Counters shared by every renderer in the process, returned by WorkDone. The methods below count
// program switches, uniform uploads, texture binding passes, raster state updates and GL draws
// here.
RendererWork work;

// Vertices a primitive count becomes once drawn as a list.
std::uint64_t ListVertexCount(PrimitiveType type, std::uint32_t primitives) {
  // Points take one vertex each, lines two, and everything else three. The count is widened to 64
  // bits first, so 0xFFFFFFFF triangles give 12,884,901,885 rather than wrapping. A batched strip
  // of 4 triangles becomes 12 list vertices.
  switch (ClassOf(type)) {
    case PrimitiveClass::Points: return primitives;
    case PrimitiveClass::Lines: return std::uint64_t{primitives} * 2;
    default: return std::uint64_t{primitives} * 3;
  }
}

// With a buffer bound, GL takes offsets into it as pointer arguments; this turns a byte offset
// into one.
const void* ByteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

// The groups each part of a draw's preparation is made from.
constexpr std::uint32_t kProgramGroups = change::Program | change::Textures | change::VertexFormat;
// The draw matrices are built from the world and view-projection values, so either group
// re-uploads them.
constexpr std::uint32_t kDrawMatrixGroups = change::World | change::ViewProjection;
constexpr std::uint32_t kFrameValueGroups = change::Values | change::Viewport;
// A program change recomputes which textures are sampled, so textures are rebound after any
// program group change as well as after a sampler change.
constexpr std::uint32_t kTextureGroups = kProgramGroups | change::Samplers;
// Viewport and scissor also depend on the target's size, and PrepareDraw adds these groups when
// the target changes.
constexpr std::uint32_t kRasterGroups = change::Raster | change::Viewport | change::Scissor;

// Owns every GL object the renderer draws with (streams, caches, uniform blocks, vertex array) and
// the memory of what GL holds. Because of that, draws skip GL calls whose state is unchanged.
class GlRenderer final : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;

  Result DrawPrimitive(const DeviceState& state, const TargetInfo& target, PrimitiveType type,
                       std::uint32_t startVertex, std::uint32_t primitiveCount) override;
  Result DrawIndexedPrimitive(const DeviceState& state, const TargetInfo& target,
                              PrimitiveType type, std::int32_t baseVertex, std::uint32_t minIndex,
                              std::uint32_t vertexCount, std::uint32_t startIndex,
                              std::uint32_t primitiveCount) override;
  Result DrawPrimitiveUP(const DeviceState& state, const TargetInfo& target, PrimitiveType type,
                         std::uint32_t primitiveCount, const void* vertices,
                         std::uint32_t stride) override;
  Result DrawIndexedPrimitiveUP(const DeviceState& state, const TargetInfo& target,
                                PrimitiveType type, std::uint32_t minIndex,
                                std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                const void* indices, Format indexFormat, const void* vertices,
                                std::uint32_t stride) override;
  // Draws the pending batch with the state and target it was collected under, not with the current
  // ones.
  void Flush() override;
  void StateChanging(std::uint32_t groups) override;
  void InvalidateGlState() override;

 private:
  // Returns the cached layout until a VertexFormat change is reported. The reference stays valid
  // until the next format change.
  const VertexLayout& LayoutFor(const DeviceState& state);
  // Makes the batch ready to take a draw from memory of this state; false when the state's
  // vertex layout cannot be drawn with `stride`.
  bool ReadyBatch(const DeviceState& state, const TargetInfo& target, PrimitiveType type,
                  std::uint32_t stride, std::size_t vertexBytes, std::size_t indexCount);
  // Draws from buffers: the checks they share (count 0: nothing to draw), whether the streams
  // hold vertices first..last, and the GL preparation with the streams bound.
  struct BufferDraw {
    // Vertices the GL draw reads. StartBufferDraw leaves it 0 for a call with nothing to draw, and
    // callers then return its result without drawing.
    std::uint32_t count = 0;
    // Points into LayoutFor's cache; only set once count is non-zero.
    const VertexLayout* layout = nullptr;
    BufferStreams streams;
  };
  Result StartBufferDraw(const DeviceState& state, PrimitiveType type,
                         std::uint32_t primitiveCount, bool indexed, BufferDraw& draw);
  bool PrepareBufferDraw(const DeviceState& state, const TargetInfo& target, PrimitiveType type,
                         const BufferDraw& draw);
  // Brings GL up to date with the state for a draw; false when no program can draw it.
  bool PrepareDraw(const DeviceState& state, const TargetInfo& target,
                   const VertexLayout& layout, PrimitiveClass primitiveClass);
  bool UseProgram(const DeviceState& state, const VertexLayout& layout,
                  PrimitiveClass primitiveClass);
  void WriteUniforms(const DeviceState& state);
  void WriteShaderConstants(const DeviceState& state);
  template <typename Constants>
  void WriteRegisters(const ConstantLocations& at, const ShaderSource* shader,
                      const Constants& constants, UniformBlock& block);
  void BindTextures(const DeviceState& state);
  void BindElements(std::uint32_t buffer);
  void EnsureConventions();

  // Flush writes each batch's vertices and indices into these streams just before its GL draw.
  StreamBuffer vertexStream_{kVertexStreamBytes}, indexStream_{kIndexStreamBytes};
  ProgramCache programs_;
  SamplerCache samplers_;
  GlStateCache glState_;
  VertexInputCache vertexInput_;
  DrawBatch batch_;
  UniformBlock drawMatrices_{block::DrawMatrices, sizeof(DrawMatrices)};
  UniformBlock textureMatrices_{block::TextureMatrices, sizeof(TextureMatrices)};
  UniformBlock frameValues_{block::FrameValues, sizeof(FrameValues)};
  // Only the float registers have a block; integer and boolean registers go as per-program
  // uniforms in WriteRegisters.
  UniformBlock vertexRegisters_{block::VertexRegisters,
                                sizeof(ShaderConstants<shaderconst::VertexFloats>::floats)};
  UniformBlock pixelRegisters_{block::PixelRegisters,
                               sizeof(ShaderConstants<shaderconst::PixelFloats>::floats)};
  VertexPipelineBlocks vertexBlocks_;
  // Generated in the constructor, bound once by EnsureConventions, and deleted in the destructor.
  GLuint vertexArray_ = 0;

  // Layouts built from FVF codes, kept for reuse. layout_ may point into this map, and references
  // to unordered_map elements survive later insertions.
  std::unordered_map<std::uint32_t, VertexLayout> fvfLayouts_;

  // Flush reads the batch's state through this pointer. The object must therefore still exist,
  // unchanged in the groups the batch reads, until the batch is flushed.
  const DeviceState* batchState_ = nullptr;  // the state the batch's draws were made with

  // What the state last drawn with gave, redone for the groups that changed since.
  std::uint32_t changed_ = change::All;
  // Last layout from LayoutFor; rebuilt only when VertexFormat is in changed_.
  const VertexLayout* layout_ = nullptr;
  // Key of the program in use. vertexBlocks_.Upload reads it, so UseProgram must run before
  // WriteUniforms.
  ProgramKey key_{};
  // A change of primitive class marks Program changed, since the class is part of the program key.
  PrimitiveClass class_ = PrimitiveClass::Triangles;
  // Compared on every PrepareDraw; a different target redoes the raster groups.
  TargetInfo target_;
  // view × projection, recomputed only when ViewProjection changes.
  Matrix viewProjection_;
  std::array<SampledTexture*, MaxSamplers> sampled_{};  // textures the program samples, by unit
  // Holds the uniform locations that WriteShaderConstants sends registers to.
  const LinkedProgram* linked_ = nullptr;
  const ShaderSource* vertexShader_ = nullptr;  // shader objects of the program in use
  const ShaderSource* pixelShader_ = nullptr;
  // 0 after InvalidateGlState, so the next draw resends registers even if the program did not
  // change.
  GLuint constantsProgram_ = 0;  // the program the shader objects' registers were last sent to

  // What GL is believed to hold; cleared by InvalidateGlState.
  bool conventionsKnown_ = false;
  GLuint program_ = 0;
  // Separate from elements_ so that a first bind of buffer 0 is not skipped.
  bool elementsKnown_ = false;
  GLuint elements_ = 0;
};

// Needs the GL context current, as CreateRenderer requires.
GlRenderer::GlRenderer() { glGenVertexArrays(1, &vertexArray_); }

GlRenderer::~GlRenderer() {
  // Clear does not draw: draws still batched when the renderer is destroyed are dropped.
  batch_.Clear();
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlRenderer::StateChanging(std::uint32_t groups) {
  // Batched draws read their state through batchState_ at flush time. They must therefore reach GL
  // before a group they read changes. Other groups only mark themselves for the next draw.
  if (groups & change::BatchedDraws) Flush();
  // Groups accumulate until PrepareDraw succeeds, so several changes between draws cost one
  // update.
  changed_ |= groups;
}

void GlRenderer::InvalidateGlState() {
  glState_.Invalidate();
  samplers_.Invalidate();
  // Everything is redone on the next draw. With program_ set to 0, glUseProgram is issued again;
  // with constantsProgram_ set to 0, the registers are resent.
  changed_ = change::All;
  conventionsKnown_ = false;
  program_ = 0;
  constantsProgram_ = 0;
  vertexInput_.Invalidate();
  elementsKnown_ = false;
}

// GL settings that never change while the renderer draws: the flipped frame's front faces,
// D3D's first-vertex flat shading, shader point sizes, point-sprite coordinates from the top,
// the vertex array and the uniform buffers' binding points.
void GlRenderer::EnsureConventions() {
  // Done once; InvalidateGlState clears the flag so the settings are reapplied.
  if (conventionsKnown_) return;
  glFrontFace(GL_CCW);
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  glBindVertexArray(vertexArray_);
  // Each uniform block binds itself once here; uploads later only change its contents.
  for (const UniformBlock* buffer :
       {&drawMatrices_, &textureMatrices_, &frameValues_, &vertexRegisters_, &pixelRegisters_})
    buffer->Bind();
  vertexBlocks_.Bind();
  conventionsKnown_ = true;
}

const VertexLayout& GlRenderer::LayoutFor(const DeviceState& state) {
  if (layout_ && !(changed_ & change::VertexFormat)) return *layout_;
  // A vertex declaration takes precedence over the FVF code.
  if (state.declaration) {
    layout_ = &LayoutOf(*state.declaration);
  } else {
    auto found = fvfLayouts_.find(state.fvf);
    // The first draw with a given FVF code builds and stores its layout; later draws find it.
    if (found == fvfLayouts_.end())
      found = fvfLayouts_.emplace(state.fvf, LayoutOfElements(DeclarationFromFvf(state.fvf))).first;
    layout_ = &found->second;
  }
  return *layout_;
}

bool GlRenderer::UseProgram(const DeviceState& state, const VertexLayout& layout,
                            PrimitiveClass primitiveClass) {
  // Stages without a texture keep a default binding. The GL format flags of bound textures (alpha,
  // luminance) are part of the key because they change the generated shader.
  std::array<GlTextureBinding, MaxTextureStages> textures{};
  for (int n = 0; n < MaxTextureStages; ++n) {
    if (state.textures[n]) textures[n] = BindingOf(state.textures[n]);
  }
  key_ = BuildProgramKey(state, layout, primitiveClass, textures);
  const ShaderObjects shaders{state.vertexShader ? &SourceOf(*state.vertexShader) : nullptr,
                              state.pixelShader ? &SourceOf(*state.pixelShader) : nullptr};
  linked_ = &programs_.ProgramFor(key_, shaders);
  // Name 0 means no program can draw this state. PrepareDraw then fails, the draw returns
  // NotAvailable, and changed_ is kept so the next draw tries again.
  if (linked_->name == 0) return false;
  // A different key can map to the program already in use; glUseProgram is only issued for a real
  // switch.
  if (linked_->name != program_) {
    glUseProgram(linked_->name);
    program_ = linked_->name;
    ++work.programChanges;
  }
  // With a pixel shader, the units sampled are the sampler registers it declares; registers at or
  // above MaxSamplers are ignored. Without one, they are the stages the key marks as sampling.
  sampled_.fill(nullptr);
  if (shaders.pixel) {
    for (const ShaderSampler& sampler : shaders.pixel->stage.samplers) {
      if (sampler.registerIndex < MaxSamplers)
        sampled_[sampler.registerIndex] = SampledOf(state.textures[sampler.registerIndex]);
    }
  } else {
    for (int n = 0; n < MaxTextureStages; ++n) {
      if (IsSampled(key_.stages[n].texture)) sampled_[n] = SampledOf(state.textures[n]);
    }
  }
  // Kept for WriteShaderConstants, which runs in the same PrepareDraw.
  vertexShader_ = shaders.vertex;
  pixelShader_ = shaders.pixel;
  return true;
}

// Uniforms live in each program, so a program switch sends the registers again; blocks of
// registers are shared and go when the registers change.
void GlRenderer::WriteShaderConstants(const DeviceState& state) {
  // Uniforms belong to the program object, so registers written to one program are not seen by
  // another.
  const bool switched = constantsProgram_ != program_;
  if (!switched && !(changed_ & change::ShaderConstants)) return;
  WriteRegisters(linked_->vertex, vertexShader_, state.vertexConstants, vertexRegisters_);
  WriteRegisters(linked_->pixel, pixelShader_, state.pixelConstants, pixelRegisters_);
  // Recorded only after both stages are written, so a later switch back also counts as a switch.
  constantsProgram_ = program_;
}

template <typename Constants>
void GlRenderer::WriteRegisters(const ConstantLocations& at, const ShaderSource* shader,
                                const Constants& constants, UniformBlock& block) {
  // A stage without a shader object is generated from the key and has no registers to send.
  if (!shader) return;
  const TranslatedShader& stage = shader->stage;
  const auto count = [](const RegisterFile& file, std::size_t size) {
    // Sends no more than either side holds. For example, a translated file of 300 registers
    // against 256 in the state sends 256.
    return static_cast<GLsizei>(std::min<std::size_t>(file.count, size));
  };
  // A negative location means the translated shader does not use that register file.
  if (at.floats >= 0)
    glUniform4fv(at.floats, count(stage.floats, constants.floats.size()), constants.floats[0].data());
  if (at.ints >= 0)
    glUniform4iv(at.ints, count(stage.ints, constants.ints.size()), constants.ints[0].data());
  if (at.bools >= 0)
    glUniform1iv(at.bools, count(stage.bools, constants.bools.size()), constants.bools.data());
  if (!stage.registerBlock.name.empty()) {
    // The block takes the float registers only, cut to the size the translated shader declares for
    // it.
    block.Upload(constants.floats.data(),
                 std::min<std::size_t>(stage.registerBlock.size, sizeof constants.floats));
    ++work.uniformWrites;
  }
}

void GlRenderer::WriteUniforms(const DeviceState& state) {
  // Registers go first. vertexBlocks_ reads key_ and changed_, so this must run before PrepareDraw
  // clears changed_.
  WriteShaderConstants(state);
  vertexBlocks_.Upload(state, key_, changed_);
  // Computed before the draw matrices, which read viewProjection_. ViewProjection is also one of
  // kDrawMatrixGroups, so a change here always re-uploads them.
  if (changed_ & change::ViewProjection) viewProjection_ = Multiply(state.view, state.projection);
  if (changed_ & kDrawMatrixGroups) {
    DrawMatrices values;
    FillDrawMatrices(state, viewProjection_, values);
    drawMatrices_.Upload(&values, sizeof values);
    ++work.uniformWrites;
  }
  if (changed_ & change::TextureTransforms) {
    TextureMatrices values;
    FillTextureMatrices(state, values);
    textureMatrices_.Upload(&values, sizeof values);
    ++work.uniformWrites;
  }
  if (changed_ & kFrameValueGroups) {
    FrameValues values;
    FillFrameValues(state, values);
    frameValues_.Upload(&values, sizeof values);
    ++work.uniformWrites;
  }
}

void GlRenderer::BindTextures(const DeviceState& state) {
  // Counts binding passes, not textures.
  ++work.textureBindings;
  for (std::uint32_t n = 0; n < MaxSamplers; ++n) {
    // Units nothing samples are left with whatever GL had bound.
    if (!sampled_[n]) continue;
    const GlTextureBinding binding = sampled_[n]->Binding();
    glActiveTexture(GL_TEXTURE0 + n);
    glBindTexture(binding.target, binding.name);
    // The sampler cache skips units whose sampler state GL already holds.
    samplers_.Bind(n, state.samplerStates[n]);
  }
}

bool GlRenderer::PrepareDraw(const DeviceState& state, const TargetInfo& target,
                             const VertexLayout& layout, PrimitiveClass primitiveClass) {
  // Runs before anything else, so the vertex array and block bindings are in place for the rest of
  // the preparation.
  EnsureConventions();
  if (!(target == target_)) {
    changed_ |= kRasterGroups;
    target_ = target;
  }
  if (primitiveClass != class_) {
    changed_ |= change::Program;
    class_ = primitiveClass;
  }
  // Returns with changed_ untouched so a later draw retries the whole preparation.
  if ((changed_ & kProgramGroups) && !UseProgram(state, layout, primitiveClass)) return false;
  WriteUniforms(state);
  // Textures written since they were last drawn with go to GL now; sending may bind textures
  // of its own, so the draw's are bound after all of it.
  bool rebind = changed_ & kTextureGroups;
  for (SampledTexture* texture : sampled_) {
    // A texture that sends pending writes to GL reports true. Its upload may have changed the
    // texture bindings, so all sampled textures are rebound.
    if (texture && texture->PrepareForSampling()) rebind = true;
  }
  if (rebind) BindTextures(state);
  if (changed_ & kRasterGroups) {
    // Built from both state and target, since viewport and scissor depend on the target's size.
    glState_.Apply(RasterStateFor(state, target));
    ++work.rasterUpdates;
  }
  // Cleared only after every step has run, so each group is redone exactly once per change.
  changed_ = 0;
  return true;
}

void GlRenderer::BindElements(std::uint32_t buffer) {
  // Skips the bind when the element buffer is already current; elementsKnown_ is false after
  // InvalidateGlState.
  if (elementsKnown_ && elements_ == buffer) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  elements_ = buffer;
  elementsKnown_ = true;
}

Result GlRenderer::StartBufferDraw(const DeviceState& state, PrimitiveType type,
                                   std::uint32_t primitiveCount, bool indexed, BufferDraw& draw) {
  // Batched draws from memory must reach GL before this one to keep draw order. The flush happens
  // even when the call then fails.
  Flush();
  if (!IsKnownPrimitiveType(type)) return Result::InvalidCall;
  draw.count = VertexCountOf(type, primitiveCount);
  // Zero vertices, e.g. zero primitives, is a successful call with nothing to draw.
  if (draw.count == 0) return Result::Ok;
  draw.layout = &LayoutFor(state);
  // A layout without position data cannot be drawn.
  if (!draw.layout->hasPosition) return Result::InvalidCall;
  const auto streams = BufferStreamsOf(state, *draw.layout, indexed);
  // No usable stream setup for this layout; the call fails before any GL work.
  if (!streams) return Result::InvalidCall;
  draw.streams = *streams;
  return Result::Ok;
}

bool GlRenderer::PrepareBufferDraw(const DeviceState& state, const TargetInfo& target,
                                   PrimitiveType type, const BufferDraw& draw) {
  // Streams are bound only after preparation succeeds, so a failed draw leaves vertex input
  // untouched.
  if (!PrepareDraw(state, target, *draw.layout, ClassOf(type))) return false;
  vertexInput_.Bind(*draw.layout, draw.streams.bindings);
  return true;
}

Result GlRenderer::DrawPrimitive(const DeviceState& state, const TargetInfo& target,
                                 PrimitiveType type, std::uint32_t startVertex,
                                 std::uint32_t primitiveCount) {
  BufferDraw draw;
  const Result started = StartBufferDraw(state, type, primitiveCount, false, draw);
  if (started != Result::Ok || draw.count == 0) return started;
  // The last vertex is computed in 64 bits so it cannot wrap. For example, startVertex 10 with 2
  // triangles as a list gives count 6, which checks vertices 10 through 15.
  if (!StreamsHold(state, *draw.layout, draw.streams, startVertex,
                   std::int64_t{startVertex} + draw.count - 1)) {
    return Result::InvalidCall;
  }
  if (!PrepareBufferDraw(state, target, type, draw)) return Result::NotAvailable;
  glDrawArrays(GlModeOf(type), static_cast<GLint>(startVertex), static_cast<GLsizei>(draw.count));
  ++work.draws;
  return Result::Ok;
}

Result GlRenderer::DrawIndexedPrimitive(const DeviceState& state, const TargetInfo& target,
                                        PrimitiveType type, std::int32_t baseVertex,
                                        std::uint32_t /*minIndex*/, std::uint32_t /*vertexCount*/,
                                        std::uint32_t startIndex, std::uint32_t primitiveCount) {
  BufferDraw draw;
  const Result started = StartBufferDraw(state, type, primitiveCount, true, draw);
  if (started != Result::Ok || draw.count == 0) return started;
  if (!state.indices) return Result::InvalidCall;
  // Ranges come from the index data itself, so minIndex and vertexCount play no part in the checks
  // or the draw.
  auto* indices = static_cast<GlIndexBuffer*>(state.indices);
  // Every vertex the indices reach must lie in the streams' buffers (the hint arguments are not
  // trusted for that).
  const auto range = indices->IndexRange(startIndex, draw.count);
  // Computed in 64 bits, so a negative baseVertex or an index near 2^32 cannot wrap. A failed
  // range or failed containment check fails the call before any GL work.
  if (!range || !StreamsHold(state, *draw.layout, draw.streams,
                             std::int64_t{baseVertex} + range->smallest,
                             std::int64_t{baseVertex} + range->largest)) {
    return Result::InvalidCall;
  }
  if (!PrepareBufferDraw(state, target, type, draw)) return Result::NotAvailable;
  BindElements(indices->GlName());
  // Four-byte index buffers draw as GL_UNSIGNED_INT and anything else as 16-bit. The start offset
  // is in bytes: startIndex 100 with 16-bit indices is byte 200.
  const std::uint32_t bytes = indices->IndexBytes();
  // baseVertex is added to each index by GL; the instance count comes from the streams.
  glDrawElementsInstancedBaseVertex(GlModeOf(type), static_cast<GLsizei>(draw.count),
                                    bytes == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                    ByteOffset(std::size_t{startIndex} * bytes),
                                    static_cast<GLsizei>(draw.streams.instances), baseVertex);
  ++work.draws;
  return Result::Ok;
}

bool GlRenderer::ReadyBatch(const DeviceState& state, const TargetInfo& target, PrimitiveType type,
                            std::uint32_t stride, std::size_t vertexBytes, std::size_t indexCount) {
  const PrimitiveClass primitiveClass = ClassOf(type);
  // A draw joins the open batch only when target, primitive class and stride all match and it
  // fits. State changes in batched groups have already flushed through StateChanging.
  if (batch_.Matches(target, primitiveClass, stride) && batch_.Fits(vertexBytes, indexCount))
    return true;
  Flush();
  // Draws from memory have one stream of vertices.
  const VertexLayout& layout = LayoutFor(state);
  // A new batch needs position data, a single stream and a stride covering that stream's extent.
  // On failure the old batch has already been flushed and no new one is open.
  if (!layout.hasPosition || layout.streams != 1u || layout.extent[0] > stride) return false;
  batch_.Start(target, primitiveClass, stride);
  // Flush later draws the whole batch with this state.
  batchState_ = &state;
  return true;
}

Result GlRenderer::DrawPrimitiveUP(const DeviceState& state, const TargetInfo& target,
                                   PrimitiveType type, std::uint32_t primitiveCount,
                                   const void* vertices, std::uint32_t stride) {
  // Count 0 is checked after these, so bad arguments fail even with nothing to draw.
  if (!IsKnownPrimitiveType(type) || !vertices || stride == 0) return Result::InvalidCall;
  if (primitiveCount == 0) return Result::Ok;
  const std::uint64_t listVertices = ListVertexCount(type, primitiveCount);
  // Strips and fans join as indices (turning the batch indexed); lists only once it is.
  const std::uint64_t indexCount =
      IsListType(type) ? (batch_.Indexed() ? listVertices : 0)
                       : (batch_.Indexed() ? 0 : batch_.VertexCount()) + listVertices;
  if (!ReadyBatch(state, target, type, stride,
                  std::uint64_t{VertexCountOf(type, primitiveCount)} * stride, indexCount)) {
    return Result::InvalidCall;
  }
  batch_.AppendVertices(type, primitiveCount, static_cast<const std::uint8_t*>(vertices));
  return Result::Ok;
}

Result GlRenderer::DrawIndexedPrimitiveUP(const DeviceState& state, const TargetInfo& target,
                                          PrimitiveType type, std::uint32_t minIndex,
                                          std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                          const void* indices, Format indexFormat,
                                          const void* vertices, std::uint32_t stride) {
  if (!IsKnownPrimitiveType(type) || !indices || !vertices || stride == 0) {
    return Result::InvalidCall;
  }
  if (indexFormat != format::INDEX16 && indexFormat != format::INDEX32) return Result::InvalidCall;
  const std::uint32_t count = VertexCountOf(type, primitiveCount);
  if (count == 0) return Result::Ok;
  // Only the vertexCount vertices from minIndex are copied: every index must address one.
  const std::uint32_t indexBytes = indexFormat == format::INDEX32 ? 4 : 2;
  const auto* indexData = static_cast<const std::uint8_t*>(indices);
  // Every index is read and checked before anything is batched. With minIndex 10 and vertexCount
  // 4, indices 10 through 13 pass, while 9 and 14 fail the call.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t index = ReadIndex(indexData + std::size_t{i} * indexBytes, indexBytes);
    // The subtraction happens only after index >= minIndex, so it cannot wrap.
    if (index < minIndex || index - minIndex >= vertexCount) return Result::InvalidCall;
  }
  // Indexed draws always make the batch indexed, so an unindexed batch needs indices for the
  // vertices it already holds, as in DrawPrimitiveUP.
  if (!ReadyBatch(state, target, type, stride, std::uint64_t{vertexCount} * stride,
                  (batch_.Indexed() ? 0 : batch_.VertexCount()) +
                      ListVertexCount(type, primitiveCount))) {
    return Result::InvalidCall;
  }
  batch_.AppendIndexed(type, primitiveCount, indexData, indexBytes, minIndex, vertexCount,
                       static_cast<const std::uint8_t*>(vertices));
  return Result::Ok;
}

void GlRenderer::Flush() {
  if (batch_.Empty()) return;
  // The batch's own state, target and class are used, whatever the current ones are.
  const DeviceState& state = *batchState_;
  const VertexLayout& layout = LayoutFor(state);
  // If preparation fails, or there are no vertices, the batch is still cleared, so its draws are
  // dropped rather than retried.
  if (batch_.VertexCount() > 0 && PrepareDraw(state, batch_.Target(), layout, batch_.Class())) {
    const std::uint32_t stride = batch_.Stride();
    const auto& vertices = batch_.Vertices();
    const std::size_t offset = vertexStream_.Write(vertices.data(), vertices.size(), stride);
    // Converts the byte offset into a first vertex. For example, offset 960 with stride 32 starts
    // the draw at vertex 30 of the stream.
    const auto baseVertex = static_cast<GLint>(offset / stride);
    StreamBindings streams{};
    streams[0] = {vertexStream_.GlName(), stride, 0, 0};
    vertexInput_.Bind(layout, streams);
    const GLenum mode = GlListModeOf(batch_.Class());
    if (batch_.Indexed()) {
      const auto& indices = batch_.Indices();
      // Batch indices are always 32-bit, hence GL_UNSIGNED_INT below.
      const std::size_t indexOffset =
          indexStream_.Write(indices.data(), indices.size() * sizeof(std::uint32_t), 4);
      BindElements(indexStream_.GlName());
      // Batch indices count from the batch's first vertex; baseVertex moves them to where the
      // vertices were written.
      glDrawElementsBaseVertex(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                               ByteOffset(indexOffset), baseVertex);
    } else {
      glDrawArrays(mode, baseVertex, static_cast<GLsizei>(batch_.VertexCount()));
    }
    ++work.draws;
  }
  batch_.Clear();
}

}  // namespace

// Call only with the device's GL context current, since the constructor creates a GL vertex array.
std::unique_ptr<Renderer> CreateRenderer() { return std::make_unique<GlRenderer>(); }

// Counts accumulate over all renderers and are never reset here.
const RendererWork& WorkDone() { return work; }

}  // namespace vanta::gpu
