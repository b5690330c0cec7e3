// Tokens into the object tree, and the file header that picks the encoding.
#include "engine/convert/x/x_tree.h"

#include <cstring>
#include <new>

#include <strings.h>

#include "engine/convert/x/x_tokens.h"
#include "platform/gfxutil/mszip.h"

namespace vanta::convert::x {

namespace {

constexpr std::size_t kHeaderBytes = 16;
// Inflated data a compressed file may claim, at most (its blocks say how much each gives).
constexpr std::size_t kMaxInflated = std::size_t{1} << 30;

class TreeBuilder {
 public:
  explicit TreeBuilder(const Tokens& tokens) : t_(tokens.tokens), numbers_(tokens.numbers) {}

  bool TopLevel(std::vector<XObject>& out) {
    while (at_ < t_.size())
      if (!Item(out, nullptr, 0)) return false;
    return true;
  }

 private:
  bool Is(std::size_t i, TokenKind kind) const { return i < t_.size() && t_[i].kind == kind; }

  // Skips a template: its name and its braces.
  bool SkipTemplate() {
    ++at_;
    if (Is(at_, TokenKind::Name)) ++at_;
    int depth = 0;
    do {
      if (at_ >= t_.size()) return false;
      if (t_[at_].kind == TokenKind::Open) ++depth;
      if (t_[at_].kind == TokenKind::Close) --depth;
      ++at_;
    } while (depth > 0);
    return true;
  }

  // One item at the cursor: an object (into `siblings`), or, inside `parent`, a member value or
  // a reference.
  bool Item(std::vector<XObject>& siblings, XObject* parent, int depth) {
    const Token& token = t_[at_];
    switch (token.kind) {
      case TokenKind::Template: return SkipTemplate();
      case TokenKind::Numbers:
        if (parent) {
          const auto run = numbers_.begin() + token.first;
          parent->numbers.insert(parent->numbers.end(), run, run + token.count);
        }
        ++at_;
        return true;
      case TokenKind::String:
        if (parent) parent->strings.emplace_back(token.text);
        ++at_;
        return true;
      case TokenKind::Open:
        if (parent && Is(at_ + 1, TokenKind::Name) && Is(at_ + 2, TokenKind::Close)) {
          parent->references.emplace_back(t_[at_ + 1].text);
          at_ += 3;
          return true;
        }
        return false;
      case TokenKind::Close: return false;
      case TokenKind::Name: break;
    }
    XObject object;
    object.type = token.text;
    ++at_;
    if (Is(at_, TokenKind::Name)) object.name = t_[at_++].text;
    if (!Is(at_, TokenKind::Open)) {
      // A bare word among member values (an enumeration value, say) carries nothing we use.
      return parent != nullptr && object.name.empty();
    }
    if (depth >= kMaxDepth) return false;
    ++at_;
    while (!Is(at_, TokenKind::Close)) {
      if (at_ >= t_.size() || !Item(object.children, &object, depth + 1)) return false;
    }
    ++at_;
    siblings.push_back(std::move(object));
    return true;
  }

  const std::vector<Token>& t_;
  const std::vector<double>& numbers_;
  std::size_t at_ = 0;
};

}  // namespace

bool IsType(const XObject& object, const char* type) {
  return strcasecmp(object.type.c_str(), type) == 0;
}

bool ParseXFile(std::span<const std::uint8_t> bytes, std::vector<XObject>& objects) {
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), "xof ", 4) != 0) return false;
  const std::string format(reinterpret_cast<const char*>(bytes.data()) + 8, 4);
  const std::string floats(reinterpret_cast<const char*>(bytes.data()) + 12, 4);
  const int floatBits = floats == "0064" ? 64 : 32;
  std::span<const std::uint8_t> body = bytes.subspan(kHeaderBytes);
  try {
    std::vector<std::uint8_t> inflated;
    if (format == "tzip" || format == "bzip") {
      if (!gfxutil::InflateMszip(body, kMaxInflated, inflated)) return false;
      body = inflated;
    }
    Tokens tokens;
    const bool text = format == "txt " || format == "tzip";
    const bool binary = format == "bin " || format == "bzip";
    if (!(text ? LexText(body, tokens) : binary && LexBinary(body, floatBits, tokens)))
      return false;
    return TreeBuilder(tokens).TopLevel(objects);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace vanta::convert::x
