// Volume texture storage (see volume_levels.h): creation checks, locking boxes, and sending the
// written boxes to GL.
#include "platform/gpu/volume_levels.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "platform/gpu/gl_facts.h"
#include "platform/gpu/surface_store.h"

namespace vanta::gpu {
namespace {

constexpr std::uint32_t kUnusableUsage =
    usage::RenderTarget | usage::DepthStencil | usage::AutoGenMipMap;

Box WholeVolume(const VolumeDesc& desc) { return {0, 0, desc.width, desc.height, 0, desc.depth}; }

bool IsEmpty(const Box& box) { return box.front == box.back; }

// A non-empty box inside the volume whose slices fit as a surface's rectangle would.
bool FitsVolume(const VolumeDesc& desc, const Box& box) {
  if (box.right > desc.width || box.bottom > desc.height || box.front >= box.back ||
      box.back > desc.depth)
    return false;
  const SurfaceDesc slice{desc.format, desc.usage, desc.pool, desc.width, desc.height};
  // Left and top past INT32_MAX turn negative here and fail.
  const Rect rect{static_cast<std::int32_t>(box.left), static_cast<std::int32_t>(box.top),
                  static_cast<std::int32_t>(box.right), static_cast<std::int32_t>(box.bottom)};
  return FitsSurface(slice, rect);
}

void Include(Box& total, const Box& box) {
  if (IsEmpty(total)) {
    total = box;
    return;
  }
  total = {std::min(total.left, box.left),   std::min(total.top, box.top),
           std::max(total.right, box.right), std::max(total.bottom, box.bottom),
           std::min(total.front, box.front), std::max(total.back, box.back)};
}

}  // namespace

Result VolumeLevels::Create(const std::shared_ptr<GlContext>& context, std::uint32_t width,
                            std::uint32_t height, std::uint32_t depth, std::uint32_t levels,
                            std::uint32_t usage, Format format, Pool pool,
                            std::unique_ptr<VolumeLevels>& storage) {
  storage.reset();
  const GlFacts* facts = ReadGlFacts();
  const GlPixelFormat* gl = GlFormatOf(format);
  if (!gl || !facts || (IsCompressedFormat(format) && !GlDecompressesDxtVolumes()))
    return Result::NotAvailable;
  const auto limit = static_cast<std::uint32_t>(facts->maxVolumeExtent);
  if (width == 0 || height == 0 || depth == 0 || width > limit || height > limit || depth > limit)
    return Result::InvalidCall;
  const auto fullChain =
      static_cast<std::uint32_t>(std::bit_width(std::max({width, height, depth})));
  if (levels > fullChain || (usage & kUnusableUsage)) return Result::InvalidCall;

  auto made = std::unique_ptr<VolumeLevels>(new VolumeLevels());
  made->context_ = context;
  made->gl_ = gl;
  for (std::uint32_t index = 0; index < (levels == 0 ? fullChain : levels); ++index) {
    Level level;
    level.desc = {format, usage, pool, std::max(width >> index, 1u),
                  std::max(height >> index, 1u), std::max(depth >> index, 1u)};
    level.rowPitch = RowBytes(format, static_cast<int>(level.desc.width));
    const std::uint32_t rows =
        IsCompressedFormat(format) ? (level.desc.height + 3) / 4 : level.desc.height;
    level.slicePitch = level.rowPitch * rows;
    level.memory.reset(new (std::nothrow) std::uint8_t[level.slicePitch * level.desc.depth]());
    if (!level.memory) return Result::OutOfVideoMemory;
    level.written = WholeVolume(level.desc);
    made->levels_.push_back(std::move(level));
  }
  if (pool == Pool::Default || pool == Pool::Managed) {
    if (!context->MakeCurrent()) return Result::InvalidCall;
    made->MakeGlTexture();
    if (glGetError() == GL_OUT_OF_MEMORY) return Result::OutOfVideoMemory;
  }
  storage = std::move(made);
  return Result::Ok;
}

void VolumeLevels::MakeGlTexture() {
  texture_ = GlName(context_, GlName::Kind::Texture);
  ScopedTextureBinding binding(GL_TEXTURE_3D, texture_.Get());
  ScopedPackedRows packed;
  for (std::size_t index = 0; index < levels_.size(); ++index) {
    const Level& level = levels_[index];
    const auto w = static_cast<GLsizei>(level.desc.width);
    const auto h = static_cast<GLsizei>(level.desc.height);
    const auto d = static_cast<GLsizei>(level.desc.depth);
    // GL takes compressed images only with their blocks: the CPU copy's zeros, sent again on
    // first use like every new level.
    if (IsCompressedFormat(level.desc.format))
      glCompressedTexImage3D(GL_TEXTURE_3D, static_cast<GLint>(index), gl_->compressedFormat, w,
                             h, d, 0, static_cast<GLsizei>(level.slicePitch * level.desc.depth),
                             level.memory.get());
    else
      glTexImage3D(GL_TEXTURE_3D, static_cast<GLint>(index),
                   static_cast<GLint>(gl_->internalFormat), w, h, d, 0, gl_->format, gl_->type,
                   nullptr);
  }
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels_.size()) - 1);
  glTexParameteriv(GL_TEXTURE_3D, GL_TEXTURE_SWIZZLE_RGBA, gl_->swizzle.data());
}

VolumeDesc VolumeLevels::LevelDesc(std::uint32_t level) const {
  return level < levels_.size() ? levels_[level].desc : VolumeDesc{};
}

Result VolumeLevels::Lock(std::uint32_t index, LockedBox& locked, const Box* box,
                          std::uint32_t flags) {
  if (index >= levels_.size()) return Result::InvalidCall;
  Level& level = levels_[index];
  const Box area = box ? *box : WholeVolume(level.desc);
  if (level.locked || !FitsVolume(level.desc, area)) return Result::InvalidCall;
  // Draws merged so far sample the old texels: send them to GL before anything changes.
  if (Device* device = context_->OwnerDevice()) device->Flush();
  locked.rowPitch = static_cast<std::int32_t>(level.rowPitch);
  locked.slicePitch = static_cast<std::int32_t>(level.slicePitch);
  locked.bits = level.memory.get() + area.front * level.slicePitch +
                TexelOffset(level.desc.format, area.left, area.top, level.rowPitch);
  level.locked = true;
  level.lockedBox = area;
  level.lockFlags = flags;
  return Result::Ok;
}

Result VolumeLevels::Unlock(std::uint32_t index) {
  if (index >= levels_.size() || !levels_[index].locked) return Result::InvalidCall;
  Level& level = levels_[index];
  level.locked = false;
  if (!(level.lockFlags & lock::ReadOnly)) Include(level.written, level.lockedBox);
  return Result::Ok;
}

GlTextureBinding VolumeLevels::Binding() const {
  return BindingFor(GL_TEXTURE_3D, texture_.Get(), *gl_);
}

bool VolumeLevels::PrepareForSampling() {
  if (texture_.Get() == 0) return false;
  bool sent = false;
  for (std::size_t index = 0; index < levels_.size(); ++index) {
    Level& level = levels_[index];
    if (IsEmpty(level.written) || !context_->MakeCurrent()) continue;
    Upload(static_cast<GLint>(index), level);
    level.written = Box{};
    sent = true;
  }
  return sent;
}

// Gathers the written box into one block of GL's client layout (whole 4 x 4 blocks for DXT) and
// sends it.
void VolumeLevels::Upload(GLint index, const Level& level) {
  const Box& box = level.written;
  const Format format = level.desc.format;
  const bool compressed = IsCompressedFormat(format);
  const std::uint32_t unit = compressed ? 4 : 1;  // pixels a stored unit spans each way
  const std::uint32_t columns = (box.right + unit - 1) / unit - box.left / unit;
  const std::uint32_t rows = (box.bottom + unit - 1) / unit - box.top / unit;
  const std::size_t unitBytes = static_cast<std::size_t>(
      compressed ? DxtBlockBytes(format) : FormatBytesPerPixel(format));
  const bool converted = !compressed && gl_->conversion != PixelConversion::None;
  const std::size_t rowBytes =
      columns * (converted ? static_cast<std::size_t>(gl_->clientBytesPerPixel) : unitBytes);
  std::vector<std::uint8_t> gathered(rowBytes * rows * (box.back - box.front));
  std::uint8_t* out = gathered.data();
  for (std::uint32_t z = box.front; z < box.back; ++z) {
    for (std::uint32_t row = 0; row < rows; ++row, out += rowBytes) {
      const std::uint8_t* in = level.memory.get() + z * level.slicePitch +
                               TexelOffset(format, box.left, box.top + row * unit, level.rowPitch);
      if (converted)
        ConvertRowToGl(gl_->conversion, in, out, static_cast<int>(columns));
      else
        std::copy_n(in, columns * unitBytes, out);
    }
  }
  ScopedTextureBinding binding(GL_TEXTURE_3D, texture_.Get());
  ScopedPackedRows packed;
  const auto x = static_cast<GLint>(box.left), y = static_cast<GLint>(box.top),
             z = static_cast<GLint>(box.front);
  const auto w = static_cast<GLsizei>(box.right - box.left),
             h = static_cast<GLsizei>(box.bottom - box.top),
             d = static_cast<GLsizei>(box.back - box.front);
  if (compressed)
    glCompressedTexSubImage3D(GL_TEXTURE_3D, index, x, y, z, w, h, d, gl_->compressedFormat,
                              static_cast<GLsizei>(gathered.size()), gathered.data());
  else
    glTexSubImage3D(GL_TEXTURE_3D, index, x, y, z, w, h, d, gl_->format, gl_->type,
                    gathered.data());
}

}  // namespace vanta::gpu
