// Primitive types (see renderer_primitives.h).
#include "platform/gpu/renderer_primitives.h"

#include <epoxy/gl.h>

namespace vanta::gpu {

bool IsKnownPrimitiveType(PrimitiveType type) {
  return type >= PrimitiveType::PointList && type <= PrimitiveType::TriangleFan;
}

bool IsListType(PrimitiveType type) {
  return type == PrimitiveType::PointList || type == PrimitiveType::LineList ||
         type == PrimitiveType::TriangleList;
}

std::uint32_t VertexCountOf(PrimitiveType type, std::uint32_t primitives) {
  if (primitives == 0) return 0;
  switch (type) {
    case PrimitiveType::PointList: return primitives;
    case PrimitiveType::LineList: return primitives * 2;
    case PrimitiveType::LineStrip: return primitives + 1;
    case PrimitiveType::TriangleList: return primitives * 3;
    case PrimitiveType::TriangleStrip: case PrimitiveType::TriangleFan: return primitives + 2;
  }
  return 0;
}

PrimitiveClass ClassOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::PointList: return PrimitiveClass::Points;
    case PrimitiveType::LineList: case PrimitiveType::LineStrip: return PrimitiveClass::Lines;
    default: return PrimitiveClass::Triangles;
  }
}

std::uint32_t GlModeOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::PointList: return GL_POINTS;
    case PrimitiveType::LineList: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

std::uint32_t GlListModeOf(PrimitiveClass primitiveClass) {
  switch (primitiveClass) {
    case PrimitiveClass::Points: return GL_POINTS;
    case PrimitiveClass::Lines: return GL_LINES;
    default: return GL_TRIANGLES;
  }
}

void AppendListOrder(PrimitiveType type, std::uint32_t primitives, std::vector<std::uint32_t>& out) {
  switch (type) {
    case PrimitiveType::LineStrip:
      for (std::uint32_t i = 0; i < primitives; ++i) out.insert(out.end(), {i, i + 1});
      return;
    case PrimitiveType::TriangleStrip:
      for (std::uint32_t i = 0; i < primitives; ++i) {
        if (i % 2 == 0) {
          out.insert(out.end(), {i, i + 1, i + 2});
        } else {
          out.insert(out.end(), {i, i + 2, i + 1});
        }
      }
      return;
    case PrimitiveType::TriangleFan:
      // Rotated so the first vertex is the one GL's first-vertex convention uses for fans.
      for (std::uint32_t i = 0; i < primitives; ++i) out.insert(out.end(), {i + 1, i + 2, 0});
      return;
    default:
      for (std::uint32_t i = 0, n = VertexCountOf(type, primitives); i < n; ++i) out.push_back(i);
      return;
  }
}

}  // namespace vanta::gpu
