// The Set/Get calls of the state record, with their argument checks, the references bound
// resources hold, and the notes taken while a state block is being recorded.
//
// A call that alters a value first tells the renderer which groups of the state it touches
// (state_changes.h): merged draws made with the old value go to GL first, and the renderer
// redoes only those groups before the next draw. Setting a value a state already has costs
// nothing.
#include <cstring>

#include "platform/gpu/device.h"
#include "platform/gpu/state_changes.h"
#include "platform/gpu/texture_levels.h"

namespace vanta::gpu {
namespace {

// The light LightEnable sets up for an index that was never set.
Light DefaultLight() {
  // Only the type, white diffuse colour and a direction along +z are set here; every other field
  // is what a default-constructed Light holds.
  Light light;
  light.type = LightType::Directional;
  light.diffuse = {1, 1, 1, 0};
  light.direction = {0, 0, 1};
  return light;
}

}  // namespace

// The note is dropped when there is no renderer yet or the context cannot be made current, so the
// renderer's pending work is only told about changes it can act on.
void GlDevice::Changing(std::uint32_t groups) {
  if (renderer_ && context_->MakeCurrent()) renderer_->StateChanging(groups);
}

template <typename T>
void GlDevice::Change(T& slot, const T& value, std::uint32_t groups) {
  // Values are compared byte for byte rather than with ==, so a float 0.0 replaced by -0.0 counts
  // as a change. The renderer is told before the slot is overwritten, so merged draws still made
  // with the old value go out first.
  if (std::memcmp(&slot, &value, sizeof(T)) == 0) return;
  Changing(groups);
  slot = value;
}

// Record runs even when nothing changed, so a state block being recorded captures the vertex
// format whether or not this call altered it.
Result GlDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
  if (declaration != state_.declaration) {
    Changing(change::VertexFormat | change::Program);
    Hold(state_.declaration, declaration);
  }
  // A declaration and an FVF exclude each other: a non-null declaration zeroes the FVF, while
  // setting null leaves the FVF as it was.
  if (declaration) state_.fvf = 0;
  Record([](StateRecorder& r) { RecordOther(r, OtherState::VertexFormat); });
  return Result::Ok;
}

Result GlDevice::GetVertexDeclaration(VertexDeclaration*& declaration) {
  declaration = state_.declaration;
  if (declaration) declaration->AddRef();
  return Result::Ok;
}

// Setting an FVF drops any declaration and releases the device's reference to it, telling the
// renderer before the release.
Result GlDevice::SetFVF(std::uint32_t fvf) {
  if (state_.declaration) {
    Changing(change::VertexFormat | change::Program);
    Hold(state_.declaration, static_cast<VertexDeclaration*>(nullptr));
  }
  Change(state_.fvf, fvf, change::VertexFormat | change::Program);
  Record([](StateRecorder& r) { RecordOther(r, OtherState::VertexFormat); });
  return Result::Ok;
}

std::uint32_t GlDevice::GetFVF() const { return state_.fvf; }

Result GlDevice::SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                 std::uint32_t stride) {
  // Streams at or past MaxStreams are refused before anything is held or changed.
  if (stream >= MaxStreams) return Result::InvalidCall;
  StreamSource& source = state_.streams[stream];
  if (buffer != source.buffer) {
    Changing(change::Streams);
    // The device keeps its own reference to the bound buffer; Hold takes the new one before
    // releasing the old.
    Hold(source.buffer, buffer);
  }
  Change(source.offset, offset, change::Streams);
  Change(source.stride, stride, change::Streams);
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Streams); });
  return Result::Ok;
}

Result GlDevice::GetStreamSource(std::uint32_t stream, VertexBuffer*& buffer,
                                 std::uint32_t& offset, std::uint32_t& stride) {
  // The buffer is nulled first, so a caller given InvalidCall never sees a stale pointer; on
  // success the caller owns the added reference and must release it.
  buffer = nullptr;
  if (stream >= MaxStreams) return Result::InvalidCall;
  const StreamSource& source = state_.streams[stream];
  buffer = source.buffer;
  if (buffer) buffer->AddRef();
  offset = source.offset;
  stride = source.stride;
  return Result::Ok;
}

Result GlDevice::SetStreamSourceFreq(std::uint32_t stream, std::uint32_t setting) {
  if (stream >= MaxStreams) return Result::InvalidCall;
  // The kind is the bits above CountMask, and the count is the bits inside it. For example,
  // IndexedData with a count of 3 on stream 0 and InstanceData with a count of 1 on stream 1 pass.
  // IndexedData on stream 2, both flags together, or a flag with a count of 0 return InvalidCall.
  // A setting with no flag passes with any count.
  const std::uint32_t kind = setting & ~streamsource::CountMask;
  // Geometry counts belong to stream 0, instance steps to the others; neither counts zero.
  if ((kind == streamsource::IndexedData && stream != 0) ||
      (kind == streamsource::InstanceData && stream == 0) ||
      kind == (streamsource::IndexedData | streamsource::InstanceData) ||
      (kind != 0 && (setting & streamsource::CountMask) == 0))
    return Result::InvalidCall;
  Change(state_.streams[stream].frequency, setting, change::Streams);
  Record([](StateRecorder& r) { RecordOther(r, OtherState::StreamFrequencies); });
  return Result::Ok;
}

Result GlDevice::GetStreamSourceFreq(std::uint32_t stream, std::uint32_t& setting) const {
  if (stream >= MaxStreams) return Result::InvalidCall;
  setting = state_.streams[stream].frequency;
  return Result::Ok;
}

Result GlDevice::SetIndices(IndexBuffer* buffer) {
  // Only a different buffer is swapped in, so setting the bound index buffer again takes no
  // reference and tells the renderer nothing.
  if (buffer != state_.indices) {
    Changing(change::Streams);
    Hold(state_.indices, buffer);
  }
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Indices); });
  return Result::Ok;
}

Result GlDevice::GetIndices(IndexBuffer*& buffer) {
  buffer = state_.indices;
  if (buffer) buffer->AddRef();
  return Result::Ok;
}

// This is called by the device itself rather than by the program, so it takes no note for a state
// block being recorded.
void GlDevice::UnsetBufferSources(bool indices) {
  StreamSource& source = state_.streams[0];
  if (source.buffer) {
    Changing(change::Streams);
    Hold(source.buffer, static_cast<VertexBuffer*>(nullptr));
    // Stream 0 is reset to its defaults, clearing offset, stride and frequency, only when it held
    // a buffer; the reference was already released by Hold above.
    source = StreamSource{};
  }
  // Only indexed from-memory draws pass true, so plain ones keep the index buffer bound.
  if (indices && state_.indices) {
    Changing(change::Streams);
    Hold(state_.indices, static_cast<IndexBuffer*>(nullptr));
  }
}

Result GlDevice::SetViewport(const Viewport& viewport) {
  // Without a render target there is nothing to check against, so any viewport is taken.
  if (renderTarget_) {
    const SurfaceDesc target = renderTarget_->GetDesc();
    // The sums are taken in 64 bits so a large x plus width cannot wrap around 32 bits and slip
    // under the target's size.
    if (std::uint64_t{viewport.x} + viewport.width > target.width ||
        std::uint64_t{viewport.y} + viewport.height > target.height)
      return Result::InvalidCall;
  }
  Change(state_.viewport, viewport, change::Viewport | change::Values);
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Viewport); });
  return Result::Ok;
}

Result GlDevice::GetViewport(Viewport& viewport) const {
  viewport = state_.viewport;
  return Result::Ok;
}

Result GlDevice::SetTransform(TransformType type, const Matrix& matrix) {
  // TransformSlot gives null for a type the state record keeps no matrix for, which is refused
  // here.
  Matrix* slot = state_.TransformSlot(type);
  if (!slot) return Result::InvalidCall;
  // Which renderer groups a matrix touches depends on the transform type, so only those are
  // redone.
  Change(*slot, matrix, TransformChanges(type));
  Record([type](StateRecorder& r) { RecordTransform(r, type); });
  return Result::Ok;
}

Result GlDevice::GetTransform(TransformType type, Matrix& matrix) const {
  matrix = state_.Transform(type);
  return Result::Ok;
}

Result GlDevice::SetRenderState(RenderStateType state, std::uint32_t value) {
  // The render state value indexes renderStates directly, so anything at or past rs::Count is
  // refused.
  if (state >= rs::Count) return Result::InvalidCall;
  Change(state_.renderStates[state], value, RenderStateChanges(state));
  Record([state](StateRecorder& r) { RecordRenderState(r, state); });
  return Result::Ok;
}

Result GlDevice::GetRenderState(RenderStateType state, std::uint32_t& value) const {
  if (state >= rs::Count) return Result::InvalidCall;
  value = state_.renderStates[state];
  return Result::Ok;
}

Result GlDevice::SetTextureStageState(std::uint32_t stage, TextureStageStateType type,
                                      std::uint32_t value) {
  if (stage >= MaxTextureStages || type >= tss::Count) return Result::InvalidCall;
  Change(state_.stageStates[stage][type], value, StageStateChanges(type));
  Record([stage, type](StateRecorder& r) { RecordStageState(r, stage, type); });
  return Result::Ok;
}

Result GlDevice::GetTextureStageState(std::uint32_t stage, TextureStageStateType type,
                                      std::uint32_t& value) const {
  if (stage >= MaxTextureStages || type >= tss::Count) return Result::InvalidCall;
  value = state_.stageStates[stage][type];
  return Result::Ok;
}

Result GlDevice::SetSamplerState(std::uint32_t sampler, SamplerStateType type,
                                 std::uint32_t value) {
  if (sampler >= MaxSamplers || type >= ss::Count) return Result::InvalidCall;
  // Every sampler state falls in the one Samplers group, whatever its type.
  Change(state_.samplerStates[sampler][type], value, change::Samplers);
  Record([sampler, type](StateRecorder& r) { RecordSamplerState(r, sampler, type); });
  return Result::Ok;
}

Result GlDevice::GetSamplerState(std::uint32_t sampler, SamplerStateType type,
                                 std::uint32_t& value) const {
  if (sampler >= MaxSamplers || type >= ss::Count) return Result::InvalidCall;
  value = state_.samplerStates[sampler][type];
  return Result::Ok;
}

Result GlDevice::SetTexture(std::uint32_t stage, BaseTexture* texture) {
  // The stage limit is MaxSamplers, not MaxTextureStages, because textures are kept per sampler.
  if (stage >= MaxSamplers) return Result::InvalidCall;
  // System-memory textures have nothing in GL to sample.
  if (texture && BindingOf(texture).name == 0) return Result::InvalidCall;
  if (texture != state_.textures[stage]) {
    Changing(change::Textures | change::Program);
    // The device holds a reference to each bound texture until another one replaces it.
    Hold(state_.textures[stage], texture);
  }
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Textures); });
  return Result::Ok;
}

Result GlDevice::GetTexture(std::uint32_t stage, BaseTexture*& texture) {
  texture = nullptr;
  if (stage >= MaxSamplers) return Result::InvalidCall;
  texture = state_.textures[stage];
  if (texture) texture->AddRef();
  return Result::Ok;
}

Result GlDevice::SetMaterial(const Material& material) {
  Change(state_.material, material, change::Lighting);
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Material); });
  return Result::Ok;
}

Result GlDevice::GetMaterial(Material& material) const {
  material = state_.material;
  return Result::Ok;
}

// Lights are kept in a map by index, so any index may be used and indices never set take no space.
Result GlDevice::SetLight(std::uint32_t index, const Light& light) {
  if (light.type != LightType::Point && light.type != LightType::Spot &&
      light.type != LightType::Directional)
    return Result::InvalidCall;
  const auto found = state_.lights.find(index);
  // A new index or a light differing in any byte is stored; an identical light costs nothing.
  if (found == state_.lights.end() || std::memcmp(&found->second, &light, sizeof light) != 0) {
    Changing(change::Lighting | change::Program);
    state_.lights[index] = light;
  }
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Lights); });
  return Result::Ok;
}

Result GlDevice::GetLight(std::uint32_t index, Light& light) const {
  const auto found = state_.lights.find(index);
  // An index never given a light, by SetLight or LightEnable, is refused.
  if (found == state_.lights.end()) return Result::InvalidCall;
  light = found->second;
  return Result::Ok;
}

Result GlDevice::LightEnable(std::uint32_t index, bool enable) {
  const auto found = state_.lightEnabled.find(index);
  // The change is taken when the index has no light yet, has no enable entry, or is being
  // switched.
  if (!state_.lights.contains(index) || found == state_.lightEnabled.end() ||
      found->second != enable) {
    Changing(change::Lighting | change::Program);
    // try_emplace leaves an existing light untouched and fills in DefaultLight only for a new
    // index. For example, LightEnable(5, true) on a fresh device leaves light 5 directional and
    // enabled.
    state_.lights.try_emplace(index, DefaultLight());
    state_.lightEnabled[index] = enable;
  }
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Lights); });
  return Result::Ok;
}

Result GlDevice::GetLightEnable(std::uint32_t index, bool& enable) const {
  if (!state_.lights.contains(index)) return Result::InvalidCall;
  const auto found = state_.lightEnabled.find(index);
  // A light set by SetLight but never passed to LightEnable has no entry here and reads as
  // disabled.
  enable = found != state_.lightEnabled.end() && found->second;
  return Result::Ok;
}

Result GlDevice::SetClipPlane(std::uint32_t index, const float plane[4]) {
  if (index >= MaxClipPlanes || !plane) return Result::InvalidCall;
  // The four floats are copied into an array so Change can compare and store the whole plane as
  // one value.
  std::array<float, 4> value;
  std::memcpy(value.data(), plane, sizeof value);
  Change(state_.clipPlanes[index], value, change::ClipPlanes);
  Record([](StateRecorder& r) { RecordOther(r, OtherState::ClipPlanes); });
  return Result::Ok;
}

Result GlDevice::GetClipPlane(std::uint32_t index, float plane[4]) const {
  if (index >= MaxClipPlanes || !plane) return Result::InvalidCall;
  for (int i = 0; i < 4; ++i) plane[i] = state_.clipPlanes[index][i];
  return Result::Ok;
}

Result GlDevice::SetScissorRect(const Rect& rect) {
  // The scissor rectangle is not checked against the render target, unlike the viewport.
  Change(state_.scissor, rect, change::Scissor);
  Record([](StateRecorder& r) { RecordOther(r, OtherState::Scissor); });
  return Result::Ok;
}

Result GlDevice::GetScissorRect(Rect& rect) const {
  rect = state_.scissor;
  return Result::Ok;
}

Result GlDevice::CreateStateBlock(StateBlockType type, StateBlock*& block) {
  return CreateDeviceStateBlock(this, type, block);
}

Result GlDevice::BeginStateBlock() {
  // Only one recording may run at a time; a second BeginStateBlock before EndStateBlock is
  // refused.
  if (recorder_) return Result::InvalidCall;
  recorder_ = BeginRecording(this);
  // If BeginRecording gives null, recorder_ stays null and Set calls take no notes.
  return recorder_ ? Result::Ok : Result::InvalidCall;
}

Result GlDevice::EndStateBlock(StateBlock*& block) {
  // The block is nulled first, so a call without a recording in progress returns InvalidCall and a
  // null block.
  block = nullptr;
  if (!recorder_) return Result::InvalidCall;
  return EndRecording(std::move(recorder_), block);
}

}  // namespace vanta::gpu
