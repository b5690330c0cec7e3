// What the display offers other engine modules: the device object and the device they draw
// with, the depth-stencil candidates, the screen surfaces and the device-refresh propagation.
#pragma once

#include <array>

#include "platform/gpu/gpu.h"

namespace vanta::display {

gpu::Object* GetDirect3D();  // null before the constructor
gpu::Device* GetDevice();    // null until the first successful set-up

// Depth-stencil formats tried in this order wherever a depth format is looked for.
inline constexpr std::array<gpu::Format, 28> DepthFormatCandidates = {
    gpu::format::D24S8,    gpu::format::R8G8B8,   gpu::format::A8R8G8B8,     gpu::format::X8R8G8B8,
    gpu::format::R5G6B5,   gpu::format::X1R5G5B5, gpu::format::A1R5G5B5,     gpu::format::A4R4G4B4,
    gpu::format::R3G3B2,   gpu::format::A8,       gpu::format::A8R3G3B2,     gpu::format::X4R4G4B4,
    gpu::format::A8P8,     gpu::format::P8,       gpu::format::L8,           gpu::format::A8L8,
    gpu::format::A4L4,     gpu::format::V8U8,     gpu::format::L6V5U5,       gpu::format::X8L8V8U8,
    gpu::format::Q8W8V8U8, gpu::format::V16U16,   gpu::format::D16_LOCKABLE, gpu::format::D32,
    gpu::format::D15S1,    gpu::format::D16,      gpu::format::D24X8,        gpu::format::D24X4S4};

// The first candidate the object accepts as a depth-stencil surface matching `format` on
// adapter 0; Unknown when none does.
gpu::Format FindDepthFormat(gpu::Format format);

// The screen's render target and depth-stencil surface into CoreData (made current), and their
// release; the release also lets go of a locked back buffer.
void AcquireSurfaces();
void ReleaseSurfaces();

// Tells every module to release (0) or recreate (1) its device resources, after releasing or
// re-fetching the screen surfaces: built-in modules in the core's order, then active plug-ins.
void PropagateRefresh(int mode);

}  // namespace vanta::display
