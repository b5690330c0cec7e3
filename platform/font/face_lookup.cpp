// Face names to font files: the other platform's common face names are first replaced by the
// closest local families, then fontconfig matches family, weight, slant and language.
#include "platform/font/face_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/font/code_page.h"

namespace vanta::font {

namespace {

// One replacement rule: a face name of the other platform, matched case-insensitively, and the two
// families put in its place.
struct FaceAlias {
  const char* name;     // lower case
  const char* family;   // the closest local family
  const char* generic;  // what fontconfig falls back to
};

constexpr FaceAlias kAliases[] = {
    {"fixedsys", "DejaVu Sans Mono", "monospace"},
    {"terminal", "DejaVu Sans Mono", "monospace"},
    {"system", "DejaVu Sans", "sans-serif"},
    {"courier", "Liberation Mono", "monospace"},
    {"courier new", "Liberation Mono", "monospace"},
    {"lucida console", "DejaVu Sans Mono", "monospace"},
    {"consolas", "DejaVu Sans Mono", "monospace"},
    {"arial", "Liberation Sans", "sans-serif"},
    {"helvetica", "Liberation Sans", "sans-serif"},
    {"ms sans serif", "Liberation Sans", "sans-serif"},
    {"tahoma", "DejaVu Sans", "sans-serif"},
    {"verdana", "DejaVu Sans", "sans-serif"},
    {"times new roman", "Liberation Serif", "serif"},
    {"times", "Liberation Serif", "serif"},
    {"ms serif", "Liberation Serif", "serif"},
};

// Bytes go through unsigned char before tolower, which needs a non-negative argument.
std::string Lower(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// FcInit runs once, on the first call. A failure is remembered, and every later call answers false
// without retrying.
bool EnsureFontconfig() {
  static const bool ready = FcInit() == FcTrue;
  return ready;
}

// A matched alias adds two families in order, the local family first and the generic one second,
// so fontconfig prefers the first and falls back to the second. Any other name is passed on as
// given, and an empty name asks for sans-serif.
void AddFamilies(FcPattern* pattern, const std::string& face) {
  const std::string lower = Lower(face);
  for (const FaceAlias& alias : kAliases) {
    if (lower != alias.name) continue;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(alias.family));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(alias.generic));
    return;
  }
  const char* family = face.empty() ? "sans-serif" : face.c_str();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
}

}  // namespace

// Nothing in `choice` is touched when fontconfig is not ready or the match has no file.
bool ChooseFace(const FontRequest& request, FaceChoice& choice) {
  if (!EnsureFontconfig()) return false;
  FcPattern* pattern = FcPatternCreate();
  AddFamilies(pattern, request.face);
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Only scalable faces are asked for, so that any requested height can be sized.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Western sets give an empty language and add no language constraint. Other sets make fontconfig
  // prefer faces that cover that language.
  const std::string language = LanguageOf(request.characterSet);
  if (!language.empty())
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
  // The configuration and default substitutions must both run on the pattern before FcFontMatch,
  // which matches the filled-in pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;

  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  // The strings FcPatternGetString answers point into `match`, so they are copied into `choice`
  // before `match` is destroyed. A face without an index is face 0, and a missing weight or slant
  // keeps regular and roman.
  const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (found) {
    choice.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &choice.index) != FcResultMatch) choice.index = 0;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      choice.family = reinterpret_cast<const char*>(family);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // Synthesis is asked for only when the found face falls short: bold below demibold, or italic
    // on an upright face. An oblique face counts as slanted.
    choice.emboldenNeeded = request.bold && weight < FC_WEIGHT_DEMIBOLD;
    choice.slantNeeded = request.italic && slant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return found;
}

std::vector<std::string> ListFamilies() {
  std::vector<std::string> families;
  if (!EnsureFontconfig()) return families;
  // An empty pattern lists every installed font, and the object set keeps only the family names.
  // Only the first family name of each font is taken, and the std::set drops repeats and sorts
  // them.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  std::set<std::string> unique;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      unique.insert(reinterpret_cast<const char*>(family));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  families.assign(unique.begin(), unique.end());
  return families;
}

}  // namespace vanta::font
