// Parsing shader scripts.
#include "engine/world/shader_script.h"

#include <cmath>
#include <cstdlib>

#include "engine/shared/path.h"

namespace vanta::world {
namespace {

// Copies the token because a string_view need not end in a null, which strtof requires. strtof
// reads only a leading number, so "1.5abc" gives 1.5 and an empty or non-numeric token gives 0.
// Infinities and NaN are also turned into 0.
float Number(std::string_view token) {
  const std::string text(token);
  const float value = std::strtof(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

// Tokens of a script, with whether a line break came before each.
class Tokens {
 public:
  // Only a view of the script is kept, so the caller's text must outlive the tokenizer.
  explicit Tokens(std::string_view text) : text_(text) {}

  // The next token, or empty at the end; `newLine` tells whether a line ended before it.
  std::string_view Next(bool* newLine = nullptr) {
    // A line break is reported only for the gap before this token, so callers can tell whether an
    // argument still belongs to the keyword's line.
    bool crossed = SkipSpace();
    if (newLine) *newLine = crossed;
    if (at_ >= text_.size()) return {};
    const std::size_t start = at_;
    // Braces are always one-character tokens, even when glued to a word: "map{" gives "map" and
    // then "{".
    if (text_[at_] == '{' || text_[at_] == '}') return text_.substr(at_++, 1);
    // A word ends at a blank, a brace or a "//". So "a//b" yields "a", and the rest of that line
    // is dropped as a comment.
    while (at_ < text_.size() && !IsSpace(text_[at_]) && text_[at_] != '{' && text_[at_] != '}' &&
           !Comment())
      ++at_;
    return text_.substr(start, at_ - start);
  }

  // The next token if it is on the current line and not a brace; empty otherwise (nothing is
  // consumed then).
  std::string_view OnLine() {
    // Rewinding leaves a token on the next line, or a brace, for the caller. This is how a keyword
    // stops reading arguments at its line's end without eating the next keyword or the block's
    // closing brace.
    const std::size_t saved = at_;
    bool newLine = false;
    const std::string_view token = Next(&newLine);
    if (!newLine && token != "{" && token != "}") return token;
    at_ = saved;
    return {};
  }

  // Stops before any brace on the same line. In "map x }" the "}" is still read by ReadBlock and
  // closes the stage.
  void SkipLine() {
    while (!OnLine().empty()) {
    }
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  bool Comment() const { return text_.substr(at_, 2) == "//"; }

  // Skips blanks and comments; true when a line break was passed.
  bool SkipSpace() {
    bool crossed = false;
    while (at_ < text_.size()) {
      if (text_[at_] == '\n') crossed = true;
      if (IsSpace(text_[at_])) {
        ++at_;
      } else if (Comment()) {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else {
        break;
      }
    }
    return crossed;
  }

  // `at_` only moves forward, except when OnLine rewinds to an earlier saved position.
  std::string_view text_;
  std::size_t at_ = 0;
};

using BlendNames = std::pair<const char*, std::uint32_t>[6];

// The blend factors each side of "blendfunc" may name.
constexpr BlendNames kSourceBlends = {
    {"gl_one", gpu::blend::One},           {"gl_zero", gpu::blend::Zero},
    {"gl_dst_color", gpu::blend::DestColor}, {"gl_one_minus_dst_color", gpu::blend::InvDestColor},
    {"gl_src_alpha", gpu::blend::SrcAlpha}, {"gl_one_minus_src_alpha", gpu::blend::InvSrcAlpha}};
// The two sides differ: only the source may name the destination colour, and only the destination
// may name the source colour.
constexpr BlendNames kDestinationBlends = {
    {"gl_one", gpu::blend::One},           {"gl_zero", gpu::blend::Zero},
    {"gl_src_color", gpu::blend::SrcColor}, {"gl_one_minus_src_color", gpu::blend::InvSrcColor},
    {"gl_src_alpha", gpu::blend::SrcAlpha}, {"gl_one_minus_src_alpha", gpu::blend::InvSrcAlpha}};

// Linear search over six names. When nothing matches it returns 0 with `known` false, so callers
// must check `known` before using the value.
std::uint32_t BlendNamed(const BlendNames& names, const std::string& name, bool& known) {
  for (const auto& [text, value] : names)
    if (name == text) return known = true, value;
  return known = false, 0;
}

// Shorthands set both factors. An explicit pair changes the source only when the source is known,
// and reads the destination only then. An unknown destination keeps the earlier one, so "blendfunc
// gl_one gl_foo" leaves the destination at Zero by default.
void ReadBlend(Tokens& tokens, ShaderStage& stage) {
  const std::string first = shared::LowerCase(tokens.OnLine());
  if (first == "add") {
    stage.sourceBlend = stage.destinationBlend = gpu::blend::One;
  } else if (first == "filter") {
    stage.sourceBlend = gpu::blend::DestColor;
    stage.destinationBlend = gpu::blend::Zero;
  } else if (first == "blend") {
    stage.sourceBlend = gpu::blend::SrcAlpha;
    stage.destinationBlend = gpu::blend::InvSrcAlpha;
  } else {
    bool known = false;
    const std::uint32_t source = BlendNamed(kSourceBlends, first, known);
    if (known) {
      stage.sourceBlend = source;
      const std::uint32_t destination = BlendNamed(kDestinationBlends, shared::LowerCase(tokens.OnLine()), known);
      if (known) stage.destinationBlend = destination;
    }
  }
  // Recomputed after every blendfunc, so only the opaque One/Zero pair writes depth. A
  // "depthwrite" line before the blendfunc is overridden; one after it turns depth writing back
  // on.
  stage.depthWrite = stage.sourceBlend == gpu::blend::One && stage.destinationBlend == gpu::blend::Zero;
}

// Empty names are dropped. Names past kMaxStageTextures (64) are dropped silently.
void AddTexture(ShaderStage& stage, std::string_view name) {
  if (!name.empty() && stage.textures.size() < kMaxStageTextures) stage.textures.emplace_back(name);
}

// Missing arguments read as empty tokens, so they become 0 through Number. Unknown kinds add
// nothing. A mod beyond kMaxTcMods is parsed and then discarded.
void ReadTcMod(Tokens& tokens, ShaderStage& stage) {
  const std::string kind = shared::LowerCase(tokens.OnLine());
  TcMod mod;
  if (kind == "rotate") {
    mod = {TcModKind::Rotate, Number(tokens.OnLine()), 0};
  } else if (kind == "scale" || kind == "scroll") {
    const float s = Number(tokens.OnLine()), t = Number(tokens.OnLine());
    mod = {kind == "scale" ? TcModKind::Scale : TcModKind::Scroll, s, t};
  } else {
    return;
  }
  if (stage.tcMods.size() < kMaxTcMods) stage.tcMods.push_back(mod);
}

// An unknown name leaves the alpha test as it was.
void ReadAlphaFunc(std::string_view name, ShaderStage& stage) {
  const std::string lower = shared::LowerCase(name);
  const std::pair<const char*, std::pair<std::uint32_t, std::uint8_t>> kTests[] = {
      {"gt0", {gpu::cmp::Greater, 0}}, {"lt128", {gpu::cmp::Less, 128}}, {"ge128", {gpu::cmp::GreaterEqual, 128}}};
  for (const auto& [text, test] : kTests)
    if (lower == text) {
      stage.alphaTest = true;
      stage.alphaFunction = test.first;
      stage.alphaReference = test.second;
    }
}

// Each branch takes its arguments with OnLine, and SkipLine then drops leftovers, so a keyword
// consumes exactly its own line. Every map or clampmap appends a texture, and the last one decides
// clamping. "$lightmap" matches without case. In animmap, the first token is the frequency and
// every later token on the line is a frame.
void ReadStageKeyword(const std::string& keyword, Tokens& tokens, ShaderStage& stage) {
  if (keyword == "map" || keyword == "clampmap") {
    const std::string_view name = tokens.OnLine();
    AddTexture(stage, name);
    stage.clamp = keyword == "clampmap";
    if (shared::LowerCase(name) == "$lightmap") stage.tcGen = TcGen::Lightmap;
  } else if (keyword == "animmap") {
    stage.animationFrequency = Number(tokens.OnLine());
    for (std::string_view name; !(name = tokens.OnLine()).empty();) AddTexture(stage, name);
  } else if (keyword == "blendfunc") {
    ReadBlend(tokens, stage);
  } else if (keyword == "depthfunc") {
    // Unknown values keep the previous depth function.
    const std::string f = shared::LowerCase(tokens.OnLine());
    if (f == "equal") stage.depthFunction = gpu::cmp::Equal;
    else if (f == "lequal") stage.depthFunction = gpu::cmp::LessEqual;
  } else if (keyword == "depthwrite") {
    stage.depthWrite = true;
  } else if (keyword == "tcgen") {
    const std::string g = shared::LowerCase(tokens.OnLine());
    if (g == "base") stage.tcGen = TcGen::Base;
    else if (g == "lightmap") stage.tcGen = TcGen::Lightmap;
    else if (g == "environment") stage.tcGen = TcGen::Environment;
  } else if (keyword == "tcmod") {
    ReadTcMod(tokens, stage);
  } else if (keyword == "alphafunc") {
    ReadAlphaFunc(tokens.OnLine(), stage);
  }
  tokens.SkipLine();
}

// Flags are only ever set, never cleared. Unknown parameters are ignored.
void ReadShaderKeyword(const std::string& keyword, Tokens& tokens, WorldShader& shader) {
  if (keyword == "surfaceparm") {
    const std::string parm = shared::LowerCase(tokens.OnLine());
    if (parm == "sky") shader.sky = true;
    else if (parm == "nonsolid") shader.nonsolid = true;
    else if (parm == "playerclip") shader.playerclip = true;
  } else if (keyword == "cull") {
    const std::string mode = shared::LowerCase(tokens.OnLine());
    if (mode == "front") shader.cull = ShaderCull::Front;
    else if (mode == "back") shader.cull = ShaderCull::Back;
    else if (mode == "disable" || mode == "none") shader.cull = ShaderCull::None;
  }
  tokens.SkipLine();
}

// Reads a shader's block after its opening brace up to the matching one; `shader` null skips it.
void ReadBlock(Tokens& tokens, WorldShader* shader) {
  // Depth starts at 1 for the opening brace the caller already consumed. Text that ends before the
  // matching brace also ends the block.
  int depth = 1;
  ShaderStage* stage = nullptr;
  for (std::string_view token; !(token = tokens.Next()).empty();) {
    if (token == "{") {
      ++depth;
      // Only a brace reaching depth 2 opens a stage. Past kMaxStages, `stage` stays null and that
      // block's keywords are skipped. The pointer is used only until the next emplace_back, and
      // the "}" before each new stage clears it first.
      if (depth == 2 && shader && shader->stages.size() < kMaxStages) stage = &shader->stages.emplace_back();
      continue;
    }
    if (token == "}") {
      if (--depth <= 0) return;
      stage = nullptr;
      continue;
    }
    // Only the keyword is lower-cased here. Argument case is kept unless the reader lower-cases
    // it, as texture names are not.
    const std::string keyword = shared::LowerCase(token);
    if (depth == 1 && shader) ReadShaderKeyword(keyword, tokens, *shader);
    else if (depth == 2 && stage) ReadStageKeyword(keyword, tokens, *stage);
    else tokens.SkipLine();
  }
}

}  // namespace

// The name is lower-cased so lookup ignores case, matching the lower-case keys that Parse stores.
std::int32_t ShaderLibrary::Find(std::string_view name) const {
  const auto found = byName_.find(shared::LowerCase(name));
  return found == byName_.end() ? -1 : found->second;
}

void ShaderLibrary::Parse(std::string_view script) {
  Tokens tokens(script);
  std::string_view token = tokens.Next();
  while (!token.empty()) {
    // A nameless block is walked with no shader, so its contents are not mistaken for shader
    // names.
    if (token == "{") ReadBlock(tokens, nullptr);  // a block without a name
    if (token == "{" || token == "}") {
      token = tokens.Next();
      continue;
    }
    const std::string_view next = tokens.Next();
    // In "a b { ... }", "a" has no block, so "b" becomes the candidate name.
    if (next != "{") {  // a name must open a block; what follows may be the next name
      token = next;
      continue;
    }
    std::string name = shared::LowerCase(token);
    WorldShader* shader = nullptr;
    // A repeated name has its block read with a null shader, which skips it and keeps the first
    // definition. The stored index is taken before emplace_back, so it equals the new shader's
    // position.
    if (!byName_.contains(name)) {
      byName_.emplace(name, static_cast<std::int32_t>(shaders_.size()));
      shader = &shaders_.emplace_back();
      shader->name = std::move(name);
    }
    ReadBlock(tokens, shader);
    token = tokens.Next();
  }
}

// Both are cleared together, so no index in byName_ can outlive its shader.
void ShaderLibrary::Clear() {
  shaders_.clear();
  byName_.clear();
}

}  // namespace vanta::world
