// What the GL implementation offers, read once from a hidden 1 x 1 window with its own context:
// the renderer's strings, limits, S3TC support, which formats a framebuffer accepts and what a
// unit of polygon offset means in depth buffers of 16, 24 and 32 bits. Adapters,
// format checks and caps answer from these facts, so they are truthful before any device exists.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

struct GlFacts {
  std::string renderer, version, vendor;
  int maxTextureSize = 0;
  int maxVolumeExtent = 0;  // of 3D textures
  int maxTextureUnits = 0;  // fragment shader samplers
  int maxClipDistances = 0;
  float maxPointSize = 0;
  bool s3tc = false;            // GL_EXT_texture_compression_s3tc
  bool s3tcVolumes = false;     // S3TC 3D textures stored slice by slice
  bool subImageReads = false;   // GL_ARB_get_texture_sub_image
  std::set<Format> renderable;  // colour and depth formats a framebuffer accepts
  // glPolygonOffset units that make a depth difference of 1, by bits of depth GL stores.
  std::map<int, float> offsetUnitsPerDepth;
};

// The facts; null when no OpenGL 3.3 core context can be made. SDL video must be initialised.
const GlFacts* ReadGlFacts();

// True when DXT images go to GL compressed; otherwise the device decodes them on upload.
bool GlDecompressesDxt();
// True when GL takes DXT volumes as they are; the device has no DXT volumes otherwise.
bool GlDecompressesDxtVolumes();

// glPolygonOffset units that make a depth difference of 1 in a buffer of the depth format: as
// measured, or one unit a step of 2^-bits where it could not be.
float DepthBiasUnitsOf(Format format);

// The device capabilities those facts give.
Caps CapsOf(const GlFacts& facts);

}  // namespace vanta::gpu
