// What a state change touches: the groups of the device state that the renderer rebuilds from
// separately (the generated program, each uniform block, the GL raster state, bound textures,
// the vertex input). The device reports each change that alters a value with the groups it
// touches; the renderer redoes only those before the next draw, so a draw whose state did not
// change costs no GL state call and no upload.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

namespace change {
inline constexpr std::uint32_t
    World = 1u << 0,              // world matrix 0: the per-draw matrices
    ViewProjection = 1u << 1,     // view or projection matrix
    TextureTransforms = 1u << 2,  // texture matrices
    BlendMatrices = 1u << 3,      // world matrices 1 ... 255
    Viewport = 1u << 4,
    Scissor = 1u << 5,
    Program = 1u << 6,            // states the generated program depends on
    Values = 1u << 7,             // colours, factors and fog values programs read
    Raster = 1u << 8,             // blend, depth, stencil, cull, fill, masks, depth bias
    Textures = 1u << 9,
    Samplers = 1u << 10,
    VertexFormat = 1u << 11,      // vertex format code or declaration
    Streams = 1u << 12,           // vertex and index buffers, offsets and strides
    Lighting = 1u << 13,          // lights, material, ambient
    ClipPlanes = 1u << 14,
    ShaderConstants = 1u << 15,   // constant registers of the shader objects
    All = (1u << 16) - 1;
// Draws waiting in the batch of draws from memory read every group but the streams.
inline constexpr std::uint32_t BatchedDraws = All & ~Streams;
}  // namespace change

std::uint32_t RenderStateChanges(RenderStateType state);
std::uint32_t StageStateChanges(TextureStageStateType type);
std::uint32_t TransformChanges(TransformType type);

}  // namespace vanta::gpu
