// Sampler objects (see renderer_samplers.h). Filter values above anisotropic (which some callers
// reach by arithmetic) filter linearly; mirror-once and anisotropy are used when GL has them.
#include "platform/gpu/renderer_samplers.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>

#include "platform/gpu/renderer_values.h"

namespace vanta::gpu {
namespace {

GLenum GlAddress(std::uint32_t mode, bool mirrorOnce) {
  switch (mode) {
    case taddress::Mirror: return GL_MIRRORED_REPEAT;
    case taddress::Clamp: return GL_CLAMP_TO_EDGE;
    case taddress::Border: return GL_CLAMP_TO_BORDER;
    case taddress::MirrorOnce: return mirrorOnce ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
  }
}

bool IsLinear(std::uint32_t filter) { return filter >= tfilter::Linear; }

GLenum GlMinFilter(std::uint32_t minFilter, std::uint32_t mipFilter) {
  const bool linear = IsLinear(minFilter);
  if (mipFilter == tfilter::None) return linear ? GL_LINEAR : GL_NEAREST;
  if (mipFilter == tfilter::Point) {
    return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  }
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

}  // namespace

SamplerCache::SamplerCache() {
  mirrorOnce_ = epoxy_gl_version() >= 44 ||
                epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge") ||
                epoxy_has_gl_extension("GL_EXT_texture_mirror_clamp");
  if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
  }
}

SamplerCache::~SamplerCache() {
  for (const auto& [states, name] : objects_) {
    GLuint object = name;
    glDeleteSamplers(1, &object);
  }
}

std::uint32_t SamplerCache::ObjectFor(const SamplerStates& states) {
  if (auto found = objects_.find(states); found != objects_.end()) return found->second;
  GLuint object = 0;
  glGenSamplers(1, &object);
  glSamplerParameteri(object, GL_TEXTURE_WRAP_S, GlAddress(states[ss::AddressU], mirrorOnce_));
  glSamplerParameteri(object, GL_TEXTURE_WRAP_T, GlAddress(states[ss::AddressV], mirrorOnce_));
  glSamplerParameteri(object, GL_TEXTURE_WRAP_R, GlAddress(states[ss::AddressW], mirrorOnce_));
  const auto border = ColourOf(states[ss::BorderColor]);
  glSamplerParameterfv(object, GL_TEXTURE_BORDER_COLOR, border.data());
  glSamplerParameteri(object, GL_TEXTURE_MAG_FILTER,
                      IsLinear(states[ss::MagFilter]) ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(object, GL_TEXTURE_MIN_FILTER,
                      GlMinFilter(states[ss::MinFilter], states[ss::MipFilter]));
  glSamplerParameterf(object, GL_TEXTURE_LOD_BIAS,
                      std::bit_cast<float>(states[ss::MipMapLodBias]));
  // The largest mip level to use, counted from the biggest image: GL's minimum LOD.
  glSamplerParameterf(object, GL_TEXTURE_MIN_LOD, static_cast<float>(states[ss::MaxMipLevel]));
  const bool anisotropic = states[ss::MinFilter] == tfilter::Anisotropic ||
                           states[ss::MagFilter] == tfilter::Anisotropic;
  if (maxAnisotropy_ > 0) {
    const float wanted = anisotropic ? static_cast<float>(states[ss::MaxAnisotropy]) : 1.0f;
    glSamplerParameterf(object, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        std::clamp(wanted, 1.0f, maxAnisotropy_));
  }
  objects_.emplace(states, object);
  return object;
}

void SamplerCache::Bind(std::uint32_t unit, const SamplerStates& states) {
  const std::uint32_t object = ObjectFor(states);
  if (bound_[unit] == object) return;
  glBindSampler(unit, object);
  bound_[unit] = object;
}

}  // namespace vanta::gpu
