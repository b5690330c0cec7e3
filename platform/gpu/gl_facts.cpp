// Reads the GL facts through a hidden window and a throwaway context, restoring whichever context
// was current before.
#include "platform/gpu/gl_facts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/gpu/device_state.h"
#include "platform/gpu/formats.h"
#include "platform/gpu/gl_context.h"
#include "platform/gpu/gl_offset_probe.h"
#include "platform/gpu/testing.h"

namespace vanta::gpu {
namespace {

constexpr Format kCandidateFormats[] = {
    format::R8G8B8,      format::A8R8G8B8,      format::X8R8G8B8,
    format::R5G6B5,      format::X1R5G5B5,      format::A1R5G5B5,
    format::A4R4G4B4,    format::R3G3B2,        format::A8,
    format::A8R3G3B2,    format::X4R4G4B4,      format::A2B10G10R10,
    format::A8B8G8R8,    format::X8B8G8R8,      format::G16R16,
    format::A2R10G10B10, format::A16B16G16R16,  format::L8,
    format::A8L8,        format::A4L4,          format::V8U8,
    format::Q8W8V8U8,    format::V16U16,        format::R16F,
    format::G16R16F,     format::A16B16G16R16F, format::R32F,
    format::G32R32F,     format::A32B32G32R32F, format::D16,
    format::D24X8,       format::D32,           format::D24S8,
    format::D15S1,       format::D24X4S4};

bool FramebufferAccepts(Format f) {
  GLuint framebuffer = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  GLenum depthFormat = 0;
  bool hasStencil = false;
  if (GlDepthFormatOf(f, depthFormat, hasStencil)) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, 4, 4);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              hasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth);
  } else {
    const GlPixelFormat* gl = GlFormatOf(f);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl->internalFormat), 4, 4, 0, gl->format,
                 gl->type, nullptr);
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  const bool complete = glGetError() == GL_NO_ERROR &&
                        glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &colour);
  if (depth) glDeleteRenderbuffers(1, &depth);
  return complete;
}

void ClearGlErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Whether GL stores an S3TC image in a 3D texture. The NV_texture_compression_vtc extension
// would store such a texture in blocks of four slices, not slice by slice.
bool AcceptsDxtVolumes() {
  if (epoxy_has_gl_extension("GL_NV_texture_compression_vtc")) return false;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_3D, texture);
  const std::uint8_t block[8] = {};
  glCompressedTexImage3D(GL_TEXTURE_3D, 0, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 4, 4, 1, 0,
                         sizeof block, block);
  const bool accepted = glGetError() == GL_NO_ERROR;
  glBindTexture(GL_TEXTURE_3D, 0);
  glDeleteTextures(1, &texture);
  return accepted;
}

std::string String(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

std::optional<GlFacts> Probe() {
  SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
  GlContext::SetAttributes();
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return std::nullopt;
  std::optional<GlFacts> facts;
  if (std::shared_ptr<GlContext> context = GlContext::Create(window)) {
    facts.emplace();
    facts->renderer = String(GL_RENDERER);
    facts->version = String(GL_VERSION);
    facts->vendor = String(GL_VENDOR);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts->maxTextureSize);
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &facts->maxVolumeExtent);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &facts->maxTextureUnits);
    glGetIntegerv(GL_MAX_CLIP_DISTANCES, &facts->maxClipDistances);
    GLfloat pointSizes[2] = {0, 0};
    glGetFloatv(GL_POINT_SIZE_RANGE, pointSizes);
    facts->maxPointSize = pointSizes[1];
    facts->s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    facts->subImageReads = epoxy_has_gl_extension("GL_ARB_get_texture_sub_image");
    ClearGlErrors();
    facts->s3tcVolumes = facts->s3tc && AcceptsDxtVolumes();
    ClearGlErrors();
    for (Format f : kCandidateFormats)
      if (FramebufferAccepts(f)) facts->renderable.insert(f);
    for (Format f : {format::D16, format::D24X8, format::D32}) {
      GLenum depthFormat = 0;
      bool hasStencil = false;
      if (!facts->renderable.contains(f) || !GlDepthFormatOf(f, depthFormat, hasStencil)) continue;
      const float units = MeasureOffsetUnitsPerDepth(depthFormat, GlDepthBitsOf(f));
      if (units > 0) facts->offsetUnitsPerDepth[GlDepthBitsOf(f)] = units;
    }
    context->Close();
  }
  SDL_DestroyWindow(window);
  if (previousContext) SDL_GL_MakeCurrent(previousWindow, previousContext);
  return facts;
}

bool softwareDxtForTesting = false;

}  // namespace

const GlFacts* ReadGlFacts() {
  static const auto& facts = *new std::optional<GlFacts>(Probe());
  return facts ? &*facts : nullptr;
}

bool GlDecompressesDxt() {
  const GlFacts* facts = ReadGlFacts();
  return facts && facts->s3tc && !softwareDxtForTesting;
}

bool GlDecompressesDxtVolumes() {
  return GlDecompressesDxt() && ReadGlFacts()->s3tcVolumes;
}

void UseSoftwareDxtForTesting(bool software) { softwareDxtForTesting = software; }

float DepthBiasUnitsOf(Format f) {
  const int bits = GlDepthBitsOf(f);
  if (const GlFacts* facts = ReadGlFacts()) {
    const auto measured = facts->offsetUnitsPerDepth.find(bits);
    if (measured != facts->offsetUnitsPerDepth.end()) return measured->second;
  }
  return std::ldexp(1.0f, bits);
}

Caps CapsOf(const GlFacts& facts) {
  Caps caps;
  caps.deviceType = DeviceType::Hardware;
  caps.maxTextureWidth = caps.maxTextureHeight = static_cast<std::uint32_t>(facts.maxTextureSize);
  caps.maxVolumeExtent = static_cast<std::uint32_t>(facts.maxVolumeExtent);
  caps.maxTextureBlendStages = MaxTextureStages;
  caps.maxSimultaneousTextures =
      static_cast<std::uint32_t>(std::clamp(facts.maxTextureUnits, 0, MaxTextureStages));
  caps.maxActiveLights = MaxLights;
  caps.maxUserClipPlanes =
      static_cast<std::uint32_t>(std::clamp(facts.maxClipDistances, 0, MaxClipPlanes));
  // Up to four matrices blend a vertex, from world matrices 0-255 with indices.
  caps.maxVertexBlendMatrices = 4;
  caps.maxVertexBlendMatrixIndex = 255;
  // Meshes index their vertices with 16 bits, and the 3D renderer sizes its buffers by this.
  caps.maxVertexIndex = 65535;
  caps.maxPrimitiveCount = 0xFFFFFF;
  caps.maxStreams = MaxStreams;
  caps.maxPointSize = static_cast<std::uint32_t>(facts.maxPointSize);
  // Keep, zero, replace, increment/decrement (saturating and wrapping), invert, two-sided.
  caps.stencilCaps = 0x1FF;
  // Shader models up to 3.0, translated to GLSL (version tokens as the bytecode writes them).
  caps.vertexShaderVersion = 0xFFFE0300;
  caps.pixelShaderVersion = 0xFFFF0300;
  caps.maxVertexShaderConst = shaderconst::VertexFloats;
  caps.numSimultaneousRTs = 1;
  return caps;
}

}  // namespace vanta::gpu
