// The effect file front end (see effect_syntax.h): a recursive reader over the tokens of the
// top level. Functions are kept by their signatures and their bodies skipped, structs are
// skipped whole; declarations of globals become parameters; technique blocks become
// techniques. What the shader compiler must not see is recorded as edits and applied at the end.
#include "platform/gfxutil/effect_syntax.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/gfxutil/effect_tokens.h"

namespace vanta::gfxutil {
namespace {

using Kind = EffectToken::Kind;

// One change to the source text, applied by Edited: the byte range [begin, end) is either turned
// into blanks or swapped for `replacement`.
struct Edit {
  std::size_t begin, end;
  std::string replacement;  // empty: blank the range
};

// The HLSL shape of a numeric type; scalars and vectors have one row, e.g. float3 is 1 x 3 and
// float3x4 is 3 x 4.
struct NumericShape {
  std::uint32_t rows, columns;
};

// float, half, int, bool ... with an optional N or NxM.
std::optional<NumericShape> ShapeOfType(std::string_view type) {
  // The bare `matrix` and `vector` keywords default to 4 x 4 and 4 components; ReadDeclaration
  // overrides this when a <type, size> list follows.
  if (EqualsNoCase(type, "matrix")) return NumericShape{4, 4};
  if (EqualsNoCase(type, "vector")) return NumericShape{1, 4};
  for (std::string_view base : {"float", "half", "double", "int", "uint", "bool", "dword"}) {
    // The base name is compared without case, so "Float2" also matches; "uint" is tried on its own
    // entry because "int" does not match its first letters.
    if (type.size() < base.size() || !EqualsNoCase(type.substr(0, base.size()), base)) continue;
    const std::string_view rest = type.substr(base.size());
    if (rest.empty()) return NumericShape{1, 1};
    const auto digit = [](char c) { return c >= '1' && c <= '4'; };
    // Only sizes 1 to 4 are accepted: "half2" gives {1, 2}, but "float5" matches no base and ends
    // in nullopt.
    if (rest.size() == 1 && digit(rest[0])) return NumericShape{1, static_cast<std::uint32_t>(rest[0] - '0')};
    if (rest.size() == 3 && digit(rest[0]) && rest[1] == 'x' && digit(rest[2]))
      return NumericShape{static_cast<std::uint32_t>(rest[0] - '0'), static_cast<std::uint32_t>(rest[2] - '0')};
  }
  // Names such as struct types, texture2D or string have no shape.
  return std::nullopt;
}

// Case-insensitive prefix test, used for type families such as texture2D or samplerCUBE.
bool StartsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Every type that is not a texture, sampler, string or shader counts as Numeric, struct names
// included.
EffectParameterKind KindOfType(std::string_view type) {
  if (StartsNoCase(type, "texture")) return EffectParameterKind::Texture;
  if (StartsNoCase(type, "sampler")) return EffectParameterKind::Sampler;
  if (EqualsNoCase(type, "string")) return EffectParameterKind::String;
  if (EqualsNoCase(type, "vertexshader") || EqualsNoCase(type, "pixelshader")) return EffectParameterKind::Shader;
  return EffectParameterKind::Numeric;
}

// Unlike the type checks, qualifiers are matched with their exact case.
bool IsQualifier(const EffectToken& t) {
  for (std::string_view q : {"uniform", "static", "extern", "shared", "const", "volatile", "row_major",
                             "column_major", "inline", "precise"})
    if (t.kind == Kind::Identifier && t.text == q) return true;
  return false;
}

class Reader {
 public:
  // `text_` only views the caller's text, so that text must outlive the Reader; token offsets
  // index into it.
  Reader(std::string_view text, std::vector<EffectToken> tokens) : text_(text), tokens_(std::move(tokens)) {}

  gpu::ShaderResult<EffectSyntax> Run() {
    // A leading byte order mark is blanked so that it does not reach the shader compiler.
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) Blank(0, kByteOrderMark.size());
    // Each pass of this loop consumes one top-level item; a stray ';' is skipped on its own.
    while (Peek().kind != Kind::End && error_.empty()) {
      const EffectToken& t = Peek();
      if (t.Is(';')) {
        ++at_;
      } else if (t.IsWord("technique") || t.IsWord("technique9") || t.IsWord("technique10") ||
                 t.IsWord("technique11")) {
        ReadTechnique();
      } else if (t.IsWord("struct")) {
        // Struct definitions are stepped over but not blanked, so the shader compiler still sees
        // them.
        ++at_;
        SkipTo('{');
        SkipBalanced();
        if (Peek().Is(';')) ++at_;
      } else if (t.IsWord("typedef")) {
        // A typedef is kept in the HLSL and is skipped through its ';'.
        SkipTo(';');
        ++at_;
      } else {
        ReadDeclaration();
      }
    }
    // After the first fault the partial description is dropped and only the error line is
    // returned.
    if (!error_.empty()) return gpu::ShaderResult<EffectSyntax>::Failure(error_);
    // Sampler types are fixed only after the whole file is read, so a texture declared below its
    // sampler is still found.
    TypeUntypedSamplers();
    result_.hlsl = Edited();
    return std::move(result_);
  }

 private:
  // Reads past the end clamp to the last token. The token list must end with the End token, or the
  // loops that wait for End would never stop.
  const EffectToken& Peek(std::size_t ahead = 0) const {
    return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
  }
  const EffectToken& Next() {
    const EffectToken& t = Peek();
    // The End token is never consumed, so repeated calls at the end keep returning it.
    if (t.kind != Kind::End) ++at_;
    return t;
  }
  void Fail(const EffectToken& at, std::string_view message) {
    // Only the first fault is kept; later ones raised while unwinding are ignored.
    if (!error_.empty()) return;
    error_ = EffectError(at.line, at.column,
                         at.kind == Kind::End ? std::string(message) + " before the end of the file"
                                              : std::string(message) + " at '" + std::string(at.text) + "'");
    // Jumping to the last token makes every caller's loop see End and return.
    at_ = tokens_.size() - 1;
  }
  bool Expect(char symbol) {
    if (Peek().Is(symbol)) {
      ++at_;
      return true;
    }
    Fail(Peek(), std::string("expected '") + symbol + "'");
    return false;
  }
  std::string_view ExpectIdentifier(std::string_view what) {
    if (Peek().kind == Kind::Identifier) return Next().text;
    Fail(Peek(), "expected " + std::string(what));
    return {};
  }
  void SkipTo(char symbol) {
    while (Peek().kind != Kind::End && !Peek().Is(symbol)) ++at_;
    // When the symbol is missing, the search stops at End and fails.
    if (Peek().kind == Kind::End) Fail(Peek(), std::string("expected '") + symbol + "'");
  }
  // From an opening bracket to just past its closing one, nested brackets included.
  void SkipBalanced() {
    // A stack of the closing brackets still awaited. For "{ f(a[1]) }" it grows to "})]" and
    // shrinks back to empty.
    std::string expected;
    do {
      const EffectToken& t = Next();
      // The caller must stand on an opening bracket; on any other token the loop consumes just
      // that one token and stops.
      if (t.kind == Kind::End) return Fail(t, "unbalanced brackets");
      if (t.Is('{')) expected.push_back('}');
      else if (t.Is('(')) expected.push_back(')');
      else if (t.Is('[')) expected.push_back(']');
      else if (t.kind == Kind::Symbol && (t.Is('}') || t.Is(')') || t.Is(']'))) {
        // A closer that does not match the innermost opener, such as "( ]", is an error.
        if (expected.empty() || t.text[0] != expected.back()) return Fail(t, "unbalanced brackets");
        expected.pop_back();
      }
    } while (!expected.empty());
  }
  // Up to (not including) `stop` at the outermost level.
  void SkipExpression(std::string_view stops) {
    // Stops only on a symbol token listed in `stops`. Brackets are skipped whole, so the commas in
    // "float2(1, 2)" do not end the expression.
    while (Peek().kind != Kind::End && !(Peek().kind == Kind::Symbol && stops.find(Peek().text[0]) != std::string_view::npos)) {
      if (Peek().Is('{') || Peek().Is('(') || Peek().Is('[')) SkipBalanced();
      else if (Peek().Is('}') || Peek().Is(')') || Peek().Is(']')) return Fail(Peek(), "unbalanced brackets");
      else ++at_;
    }
  }
  // The end offset of the last consumed token, or 0 before any token; it is used to close source
  // ranges.
  std::size_t EndOfPrevious() const { return at_ > 0 ? tokens_[at_ - 1].end : 0; }
  std::string Source(std::size_t begin, std::size_t end) const { return std::string(text_.substr(begin, end - begin)); }

  // The numbers of tokens [from, to): literals, true / false, a minus before a number.
  std::vector<float> Numbers(std::size_t from, std::size_t to) const {
    std::vector<float> numbers;
    for (std::size_t i = from; i < to; ++i) {
      const EffectToken& t = tokens_[i];
      // A '-' counts only when it is the token right before the number.
      const bool negative = i > from && tokens_[i - 1].Is('-');
      if (t.kind == Kind::Number) {
        const std::string literal(t.text);
        // Hexadecimal literals are read as unsigned integers, and any others as floats. For
        // "float3(1, -2, 0x10)" this gives {1, -2, 16}; identifiers other than true and false are
        // ignored.
        const bool hex = literal.size() > 1 && (literal[1] == 'x' || literal[1] == 'X');
        const float value = hex ? static_cast<float>(std::strtoul(literal.c_str(), nullptr, 16))
                                : std::strtof(literal.c_str(), nullptr);
        numbers.push_back(negative ? -value : value);
      } else if (t.IsWord("true") || t.IsWord("false")) {
        numbers.push_back(t.IsWord("true") ? 1.0f : 0.0f);
      }
    }
    return numbers;
  }

  // After '<': annotations up to and including '>'.
  std::vector<EffectAnnotation> ReadAnnotations() {
    std::vector<EffectAnnotation> annotations;
    // Each entry has the form `type name = value;`. For example, <float UIMin = 0.5;> gives type
    // "float", name "UIMin" and numbers {0.5}.
    Expect('<');
    while (error_.empty() && !Peek().Is('>')) {
      EffectAnnotation a;
      a.type = ExpectIdentifier("an annotation type");
      a.name = ExpectIdentifier("an annotation name");
      if (!Expect('=')) break;
      if (Peek().kind == Kind::String) {
        a.text = Next().text;
      } else {
        const std::size_t from = at_;
        SkipExpression(";>");
        // A value that is not a string is kept only as the numbers found in its tokens.
        a.numbers = Numbers(from, at_);
      }
      Expect(';');
      annotations.push_back(std::move(a));
    }
    Expect('>');
    return annotations;
  }

  // `Name[index] = value;` up to the closing '}' (not consumed).
  std::vector<EffectState> ReadStates() {
    std::vector<EffectState> states;
    while (error_.empty() && !Peek().Is('}')) {
      EffectState s;
      s.line = Peek().line;
      s.name = ExpectIdentifier("a state name");
      if (Peek().Is('[')) {
        ++at_;
        // The index is read in decimal, as in MinFilter[0].
        if (Peek().kind != Kind::Number) Fail(Peek(), "expected a state index");
        s.index = static_cast<std::int32_t>(std::strtol(std::string(Next().text).c_str(), nullptr, 10));
        Expect(']');
      }
      if (!Expect('=')) break;
      if (Peek().IsWord("asm")) {
        ++at_;
        // The text starts right after the '{', and EndOfPrevious() - 1 stops before the '}', so
        // only the inner text is copied and the braces are rebuilt around it.
        const std::size_t begin = Peek().end;
        if (!Peek().Is('{')) Fail(Peek(), "expected '{'");
        SkipBalanced();
        s.value = "asm{" + Source(begin, EndOfPrevious() - 1) + "}";
      } else {
        const std::size_t begin = Peek().begin;
        SkipExpression(";}");
        // The value is the source text from its first token to its last, e.g. "compile vs_2_0
        // Main()".
        s.value = Source(begin, EndOfPrevious());
        // An empty value, as in `CullMode = ;`, is an error.
        if (s.value.empty()) Fail(Peek(), "expected a state value");
      }
      Expect(';');
      states.push_back(std::move(s));
    }
    return states;
  }

  void ReadTechnique() {
    // The offset of the technique keyword, where the blanked range begins.
    const std::size_t begin = Next().begin;
    EffectTechnique technique;
    // Technique and pass names are optional; a '<' after them opens annotations.
    if (Peek().kind == Kind::Identifier) technique.name = Next().text;
    if (Peek().Is('<')) technique.annotations = ReadAnnotations();
    Expect('{');
    while (error_.empty() && !Peek().Is('}')) {
      // Only pass blocks may appear inside a technique.
      if (!Peek().IsWord("pass")) return Fail(Peek(), "expected 'pass'");
      ++at_;
      EffectPass pass;
      if (Peek().kind == Kind::Identifier) pass.name = Next().text;
      if (Peek().Is('<')) pass.annotations = ReadAnnotations();
      Expect('{');
      pass.states = ReadStates();
      Expect('}');
      technique.passes.push_back(std::move(pass));
    }
    Expect('}');
    // The whole technique, from its keyword to its closing '}', is blanked.
    Blank(begin, EndOfPrevious());
    result_.techniques.push_back(std::move(technique));
  }

  void ReadDeclaration() {
    const std::size_t begin = Peek().begin;
    bool isStatic = false;
    while (IsQualifier(Peek())) isStatic |= Next().text == "static";
    const EffectToken& typeToken = Peek();
    const std::string_view type = ExpectIdentifier("a type");
    std::optional<NumericShape> shape = ShapeOfType(type);
    if (Peek().Is('<') && (EqualsNoCase(type, "vector") || EqualsNoCase(type, "matrix"))) {
      const std::size_t from = at_;
      SkipTo('>');
      ++at_;
      // The sizes are the numbers inside the angle brackets: vector<float, 3> gives {3}, so shape
      // 1 x 3, and matrix<float, 2, 3> gives {2, 3}.
      const std::vector<float> sizes = Numbers(from, at_);
      if (EqualsNoCase(type, "vector") && sizes.size() == 1) shape = NumericShape{1, static_cast<std::uint32_t>(sizes[0])};
      if (EqualsNoCase(type, "matrix") && sizes.size() == 2)
        shape = NumericShape{static_cast<std::uint32_t>(sizes[0]), static_cast<std::uint32_t>(sizes[1])};
    }
    if (!error_.empty()) return;
    // A '(' right after the name makes this a function. Its return type is the source text from
    // the type token to the last consumed token, with qualifiers excluded.
    if (Peek(1).Is('(')) return ReadFunction(Source(typeToken.begin, EndOfPrevious()));
    const EffectParameterKind kind = KindOfType(type);
    bool first = true;
    do {
      // Declarations such as `float a, b;` loop once for each name, and every name gets its own
      // parameter.
      if (!first) ++at_;  // the ','
      first = false;
      EffectParameter p;
      p.typeName = type;
      p.kind = kind;
      p.line = Peek().line;
      p.name = ExpectIdentifier("a name");
      if (shape) {
        p.rows = shape->rows;
        p.columns = shape->columns;
      } else if (kind == EffectParameterKind::Numeric) {
        p.rows = p.columns = 0;  // a struct
      }
      ReadDeclarator(p, isStatic);
      // Static globals are parsed but never become parameters.
      if (!isStatic && error_.empty()) result_.parameters.push_back(std::move(p));
    } while (error_.empty() && Peek().Is(','));
    Expect(';');
    // The shader compiler never sees texture, string or shader variables, so the whole declaration
    // is blanked; numeric and sampler declarations stay.
    if (!isStatic && (kind == EffectParameterKind::Texture || kind == EffectParameterKind::String ||
                      kind == EffectParameterKind::Shader))
      Blank(begin, EndOfPrevious());
    // Only a plain `sampler` type is queued for retyping. It refers to the entry pushed last,
    // which is the last name declared.
    if (!isStatic && kind == EffectParameterKind::Sampler && EqualsNoCase(type, "sampler"))
      untyped_.push_back({typeToken.begin, typeToken.end, result_.samplers.size() - 1});
  }

  // Array size, semantic, register, annotations and initialiser of one declared name.
  void ReadDeclarator(EffectParameter& p, bool isStatic) {
    // An array size is recorded only when it is a literal number; other sizes leave `elements` at
    // 0.
    if (Peek().Is('[')) {
      ++at_;
      if (Peek().kind == Kind::Number) p.elements = static_cast<std::uint32_t>(std::strtoul(std::string(Next().text).c_str(), nullptr, 10));
      SkipTo(']');
      ++at_;
    }
    while (Peek().Is(':')) {
      const std::size_t colon = Next().begin;
      // Register and packoffset bindings are passed to the shader compiler unchanged.
      if (Peek().IsWord("register") || Peek().IsWord("packoffset")) {
        ++at_;
        if (Peek().Is('(')) SkipBalanced();
      } else {
        p.semantic = ExpectIdentifier("a semantic");
        // Semantics are blanked only for non-static globals.
        if (!isStatic) Blank(colon, EndOfPrevious());
      }
    }
    if (Peek().Is('<')) {
      const std::size_t from = Peek().begin;
      p.annotations = ReadAnnotations();
      // Annotations are blanked whether or not the global is static.
      Blank(from, EndOfPrevious());
    }
    if (!Peek().Is('=')) {
      // A sampler without an initialiser is recorded with no states.
      if (p.kind == EffectParameterKind::Sampler) result_.samplers.push_back({p.name, gpu::SamplerKind::Flat, {}});
      return;
    }
    const std::size_t equals = Next().begin;
    if (Peek().IsWord("sampler_state")) {
      ++at_;
      Expect('{');
      // The sampler keeps the states of its block, and a plain `sampler` gets its kind later in
      // TypeUntypedSamplers.
      EffectSampler sampler{p.name, gpu::SamplerKind::Flat, ReadStates()};
      Expect('}');
      result_.samplers.push_back(std::move(sampler));
    } else if (p.kind == EffectParameterKind::Shader) {
      const std::size_t from = Peek().begin;
      if (Peek().IsWord("asm")) {
        ++at_;
        SkipBalanced();
      } else {
        SkipExpression(",;");
      }
      // A shader's value is kept as written: a compile expression or an asm block.
      p.text = Source(from, EndOfPrevious());
    } else if (p.kind == EffectParameterKind::String) {
      // A string parameter must be given a string literal.
      if (Peek().kind != Kind::String) return Fail(Peek(), "expected a string");
      p.text = Next().text;
    } else {
      const std::size_t from = at_;
      SkipExpression(",;");
      // Numeric defaults are the numbers of the initialiser; `= { 1, 2, 3 }` gives {1, 2, 3}.
      p.defaults = Numbers(from, at_);
      if (p.kind == EffectParameterKind::Sampler) result_.samplers.push_back({p.name, gpu::SamplerKind::Flat, {}});
    }
    // Static initialisers stay in the HLSL, while a parameter's initialiser is blanked from the
    // '=' onward.
    if (!isStatic) Blank(equals, EndOfPrevious());
  }

  // From the function's name to the end of its body (or of its declaration).
  void ReadFunction(std::string returnType) {
    EffectFunction function;
    // Called with the current token on the function's name and the next one on '('.
    function.name = Next().text;
    function.returnType = std::move(returnType);
    ++at_;  // the '('
    while (error_.empty() && !Peek().Is(')')) {
      if (Peek().kind == Kind::End) return Fail(Peek(), "expected ')'");
      const std::size_t from = at_;
      SkipExpression(",)");
      // Each parameter is split off at the outermost commas.
      function.parameters.push_back(FunctionParameter(from, at_));
      if (Peek().Is(',')) ++at_;
    }
    ++at_;  // the ')'
    if (Peek().Is(':') && Peek(1).kind == Kind::Identifier) {
      // The ':' is skipped, and Next then reads the return semantic.
      at_ += 1;
      function.semantic = Next().text;
    }
    while (error_.empty() && !Peek().Is('{') && !Peek().Is(';')) {
      if (Peek().kind == Kind::End) return Fail(Peek(), "expected a function body");
      ++at_;
    }
    // A prototype that ends in ';' is accepted like a function with a body; the body itself is
    // skipped.
    if (Peek().Is(';')) ++at_;
    else SkipBalanced();
    if (error_.empty()) result_.functions.push_back(std::move(function));
  }

  // The parameter declared by tokens [from, to): its name is the last identifier before any
  // array size, semantic or default value.
  EffectFunction::Parameter FunctionParameter(std::size_t from, std::size_t to) const {
    EffectFunction::Parameter p;
    if (from == to) return p;
    // The text runs from the first token to the last; for "uniform float4x4 wvp : WORLD" the name
    // is "wvp" and `uniform` is set.
    p.text = Source(tokens_[from].begin, tokens_[to - 1].end);
    for (std::size_t i = from; i < to; ++i) {
      const EffectToken& t = tokens_[i];
      if (t.Is(':') || t.Is('=') || t.Is('[')) break;
      if (t.kind == Kind::Identifier) p.name = t.text;
      if (t.kind == Kind::Identifier && t.text == "uniform") p.uniform = true;
    }
    return p;
  }

  // The kind a plain `sampler` has: its texture's, else the lookup the shaders make with it.
  gpu::SamplerKind KindOfSampler(const EffectSampler& sampler) const {
    for (const EffectState& s : sampler.states) {
      if (!EqualsNoCase(s.name, "texture")) continue;
      std::string name;
      // Strips the angle brackets, parentheses and spaces of a state value, so "<diffuseMap>" and
      // "(diffuseMap)" both give "diffuseMap".
      for (char c : s.value)
        if (c != '<' && c != '>' && c != '(' && c != ')' && c != ' ') name += c;
      if (const EffectParameter* texture = FindParameter(result_, name)) {
        // The texture's type name is matched without case, e.g. textureCUBE or texture3D.
        if (StartsNoCase(texture->typeName, "texturecube")) return gpu::SamplerKind::Cube;
        if (StartsNoCase(texture->typeName, "texture3d")) return gpu::SamplerKind::Volume;
      }
    }
    const auto used = [&](std::string_view lookup) {
      // Searches the raw source for the lookup word followed by spaces, tabs or '(' and then the
      // sampler's name.
      for (std::size_t at = text_.find(lookup); at != std::string_view::npos; at = text_.find(lookup, at + 1)) {
        std::size_t name = text_.find_first_not_of(" \t(", at + lookup.size());
        if (name != std::string_view::npos && text_.substr(name, sampler.name.size()) == sampler.name) return true;
      }
      return false;
    };
    if (used("texCUBE")) return gpu::SamplerKind::Cube;
    if (used("tex3D")) return gpu::SamplerKind::Volume;
    // When neither the texture nor a lookup shows otherwise, the sampler is a 2D one.
    return gpu::SamplerKind::Flat;
  }

  void TypeUntypedSamplers() {
    for (const Untyped& u : untyped_) {
      EffectSampler& sampler = result_.samplers[u.sampler];
      sampler.kind = KindOfSampler(sampler);
      const char* typed = sampler.kind == gpu::SamplerKind::Cube     ? "samplerCUBE"
                          : sampler.kind == gpu::SamplerKind::Volume ? "sampler3D"
                                                                     : "sampler2D";
      // Replaces the `sampler` type token with the typed keyword.
      edits_.push_back({u.begin, u.end, typed});
    }
  }

  void Blank(std::size_t begin, std::size_t end) { edits_.push_back({begin, end, {}}); }

  std::string Edited() {
    // Sorting by start offset lets the copy below move forward through the source in one pass.
    std::sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    std::size_t copied = 0;
    for (const Edit& e : edits_) {
      if (e.begin < copied) continue;  // inside a range already blanked
      out.append(text_.substr(copied, e.begin - copied));
      if (e.replacement.empty()) {
        // Each byte is swapped for one character, a space or a line break, so the lines and
        // columns of the text that follows stay where they were.
        for (std::size_t i = e.begin; i < e.end; ++i) out.push_back(text_[i] == '\n' ? '\n' : ' ');
      } else {
        out.append(e.replacement);
      }
      // The copy resumes after the edited range; any edit starting inside it was skipped above.
      copied = e.end;
    }
    out.append(text_.substr(copied));
    return out;
  }

  struct Untyped {
    // The `sampler` type token's offsets, and the index of its entry in result_.samplers.
    std::size_t begin, end, sampler;
  };

  std::string_view text_;
  // The offsets of each token index into text_.
  std::vector<EffectToken> tokens_;
  // The index of the current token.
  std::size_t at_ = 0;
  std::string error_;
  // Blanks and replacements gathered while reading; they are applied only in Edited.
  std::vector<Edit> edits_;
  std::vector<Untyped> untyped_;
  EffectSyntax result_;
};

}  // namespace

gpu::ShaderResult<EffectSyntax> ReadEffectSyntax(std::string_view text) {
  auto tokens = TokenizeEffect(text);
  // A tokenizer error is passed back unchanged, without running the reader.
  if (!tokens) return gpu::ShaderResult<EffectSyntax>::Failure(tokens.error());
  return Reader(text, std::move(tokens).value()).Run();
}

// Returns the first parameter whose name matches exactly, with case. Static globals are never
// parameters, so they are not found.
const EffectParameter* FindParameter(const EffectSyntax& effect, std::string_view name) {
  for (const EffectParameter& p : effect.parameters)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace vanta::gfxutil
