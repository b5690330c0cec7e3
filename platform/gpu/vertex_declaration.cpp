// Vertex declarations: a copy of the caller's elements up to and including the end marker. The
// renderer turns them into GL attribute pointers when it draws.
#include <vector>

#include "platform/gpu/renderer.h"

namespace vanta::gpu {
namespace {

// Elements a declaration may hold before its end marker.
constexpr std::size_t kMaxElements = 64;

class GlVertexDeclaration final : public VertexDeclaration {
 public:
  GlVertexDeclaration(Device* device, std::vector<VertexElement> elements)
      : VertexDeclaration(device), elements_(std::move(elements)) {}
  const std::vector<VertexElement>& Elements() const override { return elements_; }

 private:
  std::vector<VertexElement> elements_;
};

}  // namespace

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
