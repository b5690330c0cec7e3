// The binary encoding's tokens: a 16-bit code each, names and strings with a 32-bit length,
// integer and float lists with a 32-bit count. Type keywords and punctuation other than braces
// carry nothing the tree needs.
#include <cstring>

#include "engine/convert/x/x_tokens.h"
#include "platform/gfxutil/byte_reader.h"

namespace vanta::convert::x {

namespace {

enum Code : std::uint16_t {
  kName = 1, kString = 2, kInteger = 3, kGuid = 5, kIntegerList = 6, kFloatList = 7,
  kOpenBrace = 10, kCloseBrace = 11, kTemplate = 31,
};

}  // namespace

bool LexBinary(std::span<const std::uint8_t> body, int floatBits, Tokens& out) {
  gfxutil::ByteReader in(body);
  const std::size_t floatBytes = floatBits == 64 ? 8 : 4;
  while (in.Ok() && in.Remaining() > 0) {
    switch (in.U16()) {
      case kName:
      case kString: {
        const bool name = in.All()[in.Offset() - 2] == kName;
        const std::uint32_t length = in.U32();
        const std::uint8_t* text = in.Take(length);
        if (!text) return false;
        out.Add(name ? TokenKind::Name : TokenKind::String,
                std::string_view(reinterpret_cast<const char*>(text), length));
        break;
      }
      case kInteger:
        out.Number(in.U32());
        break;
      case kGuid:
        in.Skip(16);
        break;
      case kIntegerList: {
        const std::uint32_t count = in.U32();
        if (count > in.Remaining() / 4) return false;
        for (std::uint32_t i = 0; i < count; ++i)
          out.Number(in.U32());
        break;
      }
      case kFloatList: {
        const std::uint32_t count = in.U32();
        if (count > in.Remaining() / floatBytes) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
          const std::uint8_t* bytes = in.Take(floatBytes);
          double value;
          if (floatBytes == 8) {
            std::memcpy(&value, bytes, 8);
          } else {
            float single;
            std::memcpy(&single, bytes, 4);
            value = single;
          }
          out.Number(value);
        }
        break;
      }
      case kOpenBrace: out.Add(TokenKind::Open); break;
      case kCloseBrace: out.Add(TokenKind::Close); break;
      case kTemplate: out.Add(TokenKind::Template); break;
      default: break;  // punctuation and type keywords
    }
  }
  return in.Ok();
}

}  // namespace vanta::convert::x
