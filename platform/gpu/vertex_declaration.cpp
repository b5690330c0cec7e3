// Vertex declarations: a copy of the caller's elements up to and including the end marker, and
// the GL attribute layout they make.
#include <vector>

#include "platform/gpu/renderer.h"
#include "platform/gpu/renderer_layout.h"

namespace vanta::gpu {
namespace {

// Elements a declaration may hold before its end marker.
constexpr std::size_t kMaxElements = 64;

class GlVertexDeclaration final : public VertexDeclaration {
 public:
  GlVertexDeclaration(Device* device, std::vector<VertexElement> elements)
      : VertexDeclaration(device),
        elements_(std::move(elements)),
        layout_(LayoutOfElements(elements_)) {}
  const std::vector<VertexElement>& Elements() const override { return elements_; }
  const VertexLayout& Layout() const { return layout_; }

 private:
  std::vector<VertexElement> elements_;
  VertexLayout layout_;
};

}  // namespace

const VertexLayout& LayoutOf(const VertexDeclaration& declaration) {
  return static_cast<const GlVertexDeclaration&>(declaration).Layout();
}

Result CreateGlVertexDeclaration(Device* device, const VertexElement* elements,
                                 VertexDeclaration*& declaration) {
  declaration = nullptr;
  if (elements == nullptr) return Result::InvalidCall;
  const VertexElement end = DeclEnd();
  std::vector<VertexElement> copy;
  for (std::size_t i = 0;; ++i) {
    if (elements[i].stream == end.stream && elements[i].type == end.type) break;
    if (i == kMaxElements) return Result::InvalidCall;  // no end marker in reach
    copy.push_back(elements[i]);
  }
  copy.push_back(end);
  declaration = new GlVertexDeclaration(device, std::move(copy));
  return Result::Ok;
}

}  // namespace vanta::gpu
