// Character sets to code pages through glibc's iconv.
#include "platform/font/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace vanta::font {

namespace {

// One row of the lookup table: a character-set number, the iconv name of its code page and the
// fontconfig language, which is empty for Western sets.
struct CharacterSetInfo {
  int set;
  const char* codePage;
  const char* language;
};

// InfoOf searches this table linearly, and the first entry doubles as the answer for any set not
// listed, so it must stay the Western one.
constexpr CharacterSetInfo kSets[] = {
    {0, "CP1252", ""},      {1, "CP1252", ""},       {2, "CP1252", ""},
    {128, "CP932", "ja"},   {129, "CP949", "ko"},    {130, "JOHAB", "ko"},
    {134, "GBK", "zh-cn"},  {136, "BIG5", "zh-tw"},  {161, "CP1253", "el"},
    {162, "CP1254", "tr"},  {163, "CP1258", "vi"},   {177, "CP1255", "he"},
    {178, "CP1256", "ar"},  {186, "CP1257", "lt"},   {204, "CP1251", "ru"},
    {222, "CP874", "th"},   {238, "CP1250", "pl"},   {255, "CP437", ""}};

// For example set 999 is not in the table and answers kSets[0], so CP1252 with no language.
const CharacterSetInfo& InfoOf(int characterSet) {
  for (const CharacterSetInfo& info : kSets)
    if (info.set == characterSet) return info;
  return kSets[0];
}

// One iconv conversion to UTF-32 in the machine's byte order, closed when it goes out of scope.
class Converter {
 public:
  explicit Converter(const char* codePage) : cd_(iconv_open("UTF-32LE", codePage)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the bytes at `in` (at most `length`), one character; answers the bytes taken (0
  // when they make no character) and stores the code point.
  std::size_t One(const char* in, std::size_t length, char32_t& out) {
    // Resets the conversion state so that a half-read sequence from an earlier call cannot leak
    // into this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Tries one byte, then two, up to four. A prefix that iconv reports as incomplete (EINVAL) is
    // retried one byte longer, so a double-byte character is taken as exactly its two bytes.
    for (std::size_t take = 1; take <= length && take <= 4; ++take) {
      char* source = const_cast<char*>(in);
      std::size_t sourceLeft = take;
      unsigned char target[4];
      char* targetPtr = reinterpret_cast<char*>(target);
      std::size_t targetLeft = sizeof target;
      const std::size_t result = iconv(cd_, &source, &sourceLeft, &targetPtr, &targetLeft);
      // Success needs exactly four output bytes, one UTF-32 unit, which are put together low byte
      // first into the code point.
      if (result != static_cast<std::size_t>(-1) && targetLeft == 0) {
        out = static_cast<char32_t>(target[0] | target[1] << 8 | target[2] << 16 |
                                    static_cast<std::uint32_t>(target[3]) << 24);
        return take;
      }
      if (errno != EINVAL) break;  // an invalid sequence: longer input will not mend it
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

}  // namespace

const char* CodePageOf(int characterSet) { return InfoOf(characterSet).codePage; }
const char* LanguageOf(int characterSet) { return InfoOf(characterSet).language; }
bool IsDoubleByteSet(int characterSet) {
  return characterSet == 128 || characterSet == 129 || characterSet == 130 ||
         characterSet == 134 || characterSet == 136;
}

// Builds the 256-entry table once. Bytes below 128 map to themselves without iconv and higher
// bytes are converted alone. Bytes that convert to nothing, or every high byte when the code page
// cannot be opened, stay 0.
TextDecoder::TextDecoder(int characterSet) : characterSet_(characterSet) {
  Converter converter(CodePageOf(characterSet));
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    char32_t code = 0;
    if (byte < 128 || (converter.ok() && converter.One(&c, 1, code) == 1))
      singleBytes_[byte] = byte < 128 ? static_cast<char32_t>(byte) : code;
  }
}

std::vector<char32_t> TextDecoder::Decode(std::string_view text) const {
  std::vector<char32_t> codes;
  codes.reserve(text.size());
  // Single-byte sets decode by the table, one code point per byte.
  if (!IsDoubleByteSet(characterSet_)) {
    for (char c : text) codes.push_back(singleBytes_[static_cast<unsigned char>(c)]);
    return codes;
  }
  // Double-byte sets open a converter on each call. A byte below 128 is taken as itself. A higher
  // byte takes as many bytes as One consumed, or only itself with code 0 when none formed a
  // character, so a lone lead byte at the end of the text becomes 0 and decoding goes on.
  Converter converter(CodePageOf(characterSet_));
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    const std::size_t taken =
        byte < 128 || !converter.ok() ? 0 : converter.One(text.data() + i, text.size() - i, code);
    if (byte < 128) code = byte;
    codes.push_back(code);
    i += taken ? taken : 1;
  }
  return codes;
}

}  // namespace vanta::font
