// The effect file tokenizer (see effect_tokens.h).
#include "platform/gfxutil/effect_tokens.h"

#include <cctype>
#include <cstring>

namespace vanta::gfxutil {
namespace {

bool IdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  gpu::ShaderResult<std::vector<EffectToken>> Run() {
    using Result = gpu::ShaderResult<std::vector<EffectToken>>;
    std::vector<EffectToken> tokens;
    bool lineStart = true;
    if (Starts(kByteOrderMark)) at_ = kByteOrderMark.size();
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        Advance(1);
        lineStart = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        Advance(1);
      } else if (c == '#' && lineStart) {
        SkipPreprocessorLine();
      } else if (Starts("//")) {
        while (at_ < text_.size() && text_[at_] != '\n') Advance(1);
      } else if (Starts("/*")) {
        const EffectToken start = Here();
        const std::size_t close = text_.find("*/", at_ + 2);
        if (close == std::string_view::npos)
          return Result::Failure(EffectError(start.line, start.column, "comment not closed"));
        Advance(close + 2 - at_);
      } else {
        lineStart = false;
        EffectToken token = Here();
        if (IdentifierStart(c)) {
          token.kind = EffectToken::Kind::Identifier;
          while (at_ < text_.size() && IdentifierPart(text_[at_])) Advance(1);
        } else if (Digit(c) || (c == '.' && at_ + 1 < text_.size() && Digit(text_[at_ + 1]))) {
          token.kind = EffectToken::Kind::Number;
          ReadNumber();
        } else if (c == '"') {
          token.kind = EffectToken::Kind::String;
          if (!ReadString())
            return Result::Failure(EffectError(token.line, token.column, "string not closed"));
        } else if (std::ispunct(static_cast<unsigned char>(c))) {
          token.kind = EffectToken::Kind::Symbol;
          Advance(1);
        } else {
          return Result::Failure(EffectError(token.line, token.column, "unexpected character"));
        }
        token.end = at_;
        token.text = token.kind == EffectToken::Kind::String
                         ? text_.substr(token.begin + 1, token.end - token.begin - 2)
                         : text_.substr(token.begin, token.end - token.begin);
        tokens.push_back(token);
      }
    }
    EffectToken end = Here();
    end.end = at_;
    tokens.push_back(end);
    return tokens;
  }

 private:
  EffectToken Here() const {
    EffectToken t;
    t.begin = at_;
    t.line = line_;
    t.column = column_;
    return t;
  }
  bool Starts(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
  void Advance(std::size_t count) {
    for (std::size_t i = 0; i < count && at_ < text_.size(); ++i, ++at_) {
      if (text_[at_] == '\n') {
        ++line_;
        column_ = 1;
      } else {
        ++column_;
      }
    }
  }
  // To the end of the line, following backslash continuations.
  void SkipPreprocessorLine() {
    while (at_ < text_.size() && text_[at_] != '\n') {
      if (text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') Advance(1);
      Advance(1);
    }
  }
  void ReadNumber() {
    if (Starts("0x") || Starts("0X")) {
      Advance(2);
      while (at_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[at_]))) Advance(1);
    } else {
      while (at_ < text_.size() && (Digit(text_[at_]) || text_[at_] == '.')) Advance(1);
      if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        std::size_t next = at_ + 1;
        if (next < text_.size() && (text_[next] == '+' || text_[next] == '-')) ++next;
        if (next < text_.size() && Digit(text_[next])) {
          Advance(next - at_);
          while (at_ < text_.size() && Digit(text_[at_])) Advance(1);
        }
      }
    }
    while (at_ < text_.size() && text_[at_] != '\0' && std::strchr("fFhHlLuU", text_[at_])) Advance(1);
  }
  // False when the line or the text ends first.
  bool ReadString() {
    Advance(1);
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] == '\n') return false;
      Advance(text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n' ? 2 : 1);
    }
    if (at_ >= text_.size()) return false;
    Advance(1);
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::uint32_t line_ = 1, column_ = 1;
};

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool EffectToken::IsWord(std::string_view word) const {
  return kind == Kind::Identifier && EqualsNoCase(text, word);
}

gpu::ShaderResult<std::vector<EffectToken>> TokenizeEffect(std::string_view text) {
  return Tokenizer(text).Run();
}

std::string EffectError(std::uint32_t line, std::uint32_t column, std::string_view message) {
  return "(" + std::to_string(line) + "," + std::to_string(column) + "): error: " + std::string(message);
}

}  // namespace vanta::gfxutil
