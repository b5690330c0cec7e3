// Windows bitmaps: core (OS/2) and info headers up to version 5; 1, 4 and 8 bits through a
// palette, plain or run-length encoded (RLE4, RLE8); 16 and 32 bits with default or given channel
// masks; 24 bits. Rows run bottom-up unless the height is negative. Pixels a run-length file skips
// take palette entry 0.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/gfxutil/byte_reader.h"
#include "platform/gfxutil/file_readers.h"

namespace vanta::gfxutil {
namespace {

// The compression numbers as they appear in the info header.
enum Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// Everything the decoder needs from the headers. The height is signed, and a negative height marks
// rows stored top-down. Palette entries are four bytes in info headers and three in core headers.
struct Header {
  std::uint32_t dataOffset = 0, headerSize = 0;
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = Rgb, coloursUsed = 0;
  std::uint32_t masks[4] = {};  // red, green, blue, alpha
  std::size_t paletteOffset = 0, paletteEntryBytes = 4;
};

bool ReadHeader(ByteReader& in, Header& h) {
  // After the "BM" signature, the 8 skipped bytes are the file size and the reserved field.
  if (in.U8() != 'B' || in.U8() != 'M') return false;
  in.Skip(8);
  h.dataOffset = in.U32();
  h.headerSize = in.U32();
  // A 12-byte core header has 16-bit sizes. Its height is reinterpreted as signed so that a
  // top-down core bitmap is recognised.
  if (h.headerSize == 12) {
    h.width = in.U16();
    h.height = static_cast<std::int16_t>(in.U16());
    in.Skip(2);
    h.bits = in.U16();
    h.paletteEntryBytes = 3;
  } else if (h.headerSize >= 40 && h.headerSize <= 124) {
    h.width = in.I32();
    h.height = in.I32();
    in.Skip(2);
    h.bits = in.U16();
    h.compression = in.U32();
    // The 12 skipped bytes are the image size and the two resolutions. The 4 bytes skipped after
    // coloursUsed are the important-colour count.
    in.Skip(12);
    h.coloursUsed = in.U32();
    in.Skip(4);
    // Channel masks sit right after the first 40 bytes: inside a header of 52 bytes or more, or
    // just after a 40-byte header with mask compression. The alpha mask needs a header of at least
    // 56 bytes or alpha compression.
    const bool masksInHeader = h.headerSize >= 52;
    const bool maskFields = h.compression == BitFields || h.compression == AlphaBitFields;
    if (masksInHeader || maskFields) {
      for (int i = 0; i < 3; ++i) h.masks[i] = in.U32();
      if (h.headerSize >= 56 || h.compression == AlphaBitFields) h.masks[3] = in.U32();
    }
    // Run-length files drop any masks read. With plain (Rgb) compression, DefaultMasks later
    // replaces the 16- and 32-bit masks, so masks from the header only shape pixels under mask
    // compression.
    if (!maskFields && h.compression != Rgb) std::fill(h.masks, h.masks + 4, 0);
  } else {
    return false;
  }
  // The palette follows the 14-byte file header, the info header and any masks that trail a
  // 40-byte header, so it starts at 66 with BitFields and at 70 with AlphaBitFields.
  h.paletteOffset = 14 + std::size_t{h.headerSize};
  if (h.headerSize == 40 && h.compression == BitFields) h.paletteOffset += 12;
  if (h.headerSize == 40 && h.compression == AlphaBitFields) h.paletteOffset += 16;
  // One Ok check covers every read above, so a short file fails here.
  return in.Ok();
}

// Run-length compression is accepted only at its own depth: 8 bits for RLE8 and 4 bits for RLE4.
// 24-bit files must be plain.
bool Supported(const Header& h) {
  switch (h.bits) {
    case 1: case 4: case 8:
      return h.compression == Rgb || (h.compression == Rle8 && h.bits == 8) ||
             (h.compression == Rle4 && h.bits == 4);
    case 16: case 32:
      return h.compression == Rgb || h.compression == BitFields ||
             h.compression == AlphaBitFields;
    case 24:
      return h.compression == Rgb;
    default:
      return false;
  }
}

// Plain 16-bit pixels are 5-5-5, and plain 32-bit pixels are 8-8-8 with the top byte unused, so
// neither has alpha.
void DefaultMasks(Header& h) {
  if (h.compression != Rgb) return;
  if (h.bits == 16) {
    h.masks[0] = 0x7C00, h.masks[1] = 0x3E0, h.masks[2] = 0x1F, h.masks[3] = 0;
  } else if (h.bits == 32) {
    h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF, h.masks[3] = 0;
  }
}

// The format reported describes the file's pixels, while the decoded picture is always A8R8G8B8. A
// 16-bit green mask of 0x7E0 means 5-6-5.
gpu::Format FormatOf(const Header& h) {
  using namespace gpu::format;
  if (h.bits <= 8) return P8;
  if (h.bits == 24) return R8G8B8;
  if (h.bits == 16) {
    if (h.masks[1] == 0x7E0) return R5G6B5;
    return h.masks[3] ? A1R5G5B5 : X1R5G5B5;
  }
  return h.masks[3] ? A8R8G8B8 : X8R8G8B8;
}

// A masked channel widened to 8 bits by repeating its bits (5-bit 3 becomes 24), as bitmap
// decoders commonly do; wider channels keep their top 8 bits.
std::uint32_t MaskedChannel(std::uint32_t word, std::uint32_t mask, std::uint32_t missing) {
  // A missing channel takes `missing`, which is 255 for alpha and 0 for colours.
  if (mask == 0) return missing;
  const int bits = std::popcount(mask);
  const std::uint32_t value = (word & mask) >> std::countr_zero(mask);
  if (bits >= 8) return value >> (bits - 8);
  std::uint32_t out = 0;
  // Each step ORs in the value shifted down by another `bits`: for 5-bit 31, 31 << 3 = 248 and 31
  // >> 2 = 7 give 255.
  for (int shift = 8 - bits; shift > -bits; shift -= bits)
    out |= shift >= 0 ? value << shift : value >> -shift;
  return out & 0xFF;
}

std::vector<std::uint32_t> ReadPalette(ByteReader& in, const Header& h) {
  // The palette always has 2^bits entries, so any index a pixel can hold is in range. A nonzero
  // coloursUsed limits how many entries are read. Entries not read stay opaque black, and the
  // file's fourth byte is ignored, so every entry is opaque.
  const std::uint32_t limit = 1u << h.bits;
  const std::uint32_t count = h.coloursUsed == 0 ? limit : std::min(h.coloursUsed, limit);
  std::vector<std::uint32_t> palette(limit, 0xFF000000u);
  in.Seek(h.paletteOffset);
  for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
    const std::uint32_t b = in.U8(), g = in.U8(), r = in.U8();
    if (h.paletteEntryBytes == 4) in.Skip(1);
    if (in.Ok()) palette[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  return palette;
}

// The picture row that file row `fileRow` fills.
std::uint32_t* RowOf(ArgbImage& image, const Header& h, std::uint32_t fileRow) {
  // Bottom-up files fill from the last picture row: with height 10, file row 0 is picture row 9.
  const std::uint32_t y = h.height > 0 ? image.height - 1 - fileRow : fileRow;
  return &image.At(0, y);
}

bool ReadUncompressed(ByteReader& in, const Header& h, const std::vector<std::uint32_t>& palette,
                      ArgbImage& image) {
  // Rows are padded to a multiple of four bytes, so 3 pixels of 24 bits take 9 bytes but are
  // stored as 12.
  const std::size_t rowBytes = ((std::size_t{image.width} * h.bits + 31) / 32) * 4;
  in.Seek(h.dataOffset);
  for (std::uint32_t fileRow = 0; fileRow < image.height; ++fileRow) {
    const std::uint8_t* row = in.Take(rowBytes);
    if (!row) return false;
    std::uint32_t* out = RowOf(image, h, fileRow);
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (h.bits <= 8) {
        const std::size_t bit = std::size_t{x} * h.bits;
        // Sub-byte pixels are packed high bits first. With 4 bits, pixel 1 starts at bit 4 and
        // shifts by 8 - 4 - 4 = 0, which takes the low nibble.
        const std::uint32_t index = (row[bit / 8] >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
        out[x] = palette[index];
      } else if (h.bits == 24) {
        const std::uint8_t* p = row + x * 3;
        // 24-bit pixels are stored blue, green, red, and alpha is set opaque.
        out[x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      } else {
        const std::uint8_t* p = row + std::size_t{x} * (h.bits / 8);
        // 16- and 32-bit pixels are read as little-endian words, and each channel is extracted by
        // its mask.
        std::uint32_t word = p[0] | (p[1] << 8);
        if (h.bits == 32) word |= (static_cast<std::uint32_t>(p[2]) << 16) |
                                  (static_cast<std::uint32_t>(p[3]) << 24);
        out[x] = (MaskedChannel(word, h.masks[3], 255) << 24) |
                 (MaskedChannel(word, h.masks[0], 0) << 16) |
                 (MaskedChannel(word, h.masks[1], 0) << 8) | MaskedChannel(word, h.masks[2], 0);
      }
    }
  }
  return true;
}

// RLE8 and RLE4: (count, index) runs and escapes 0 (end of line), 1 (end of picture),
// 2 (move by dx, dy) and n >= 3 (n literal indices padded to a 16-bit boundary).
bool ReadRunLength(ByteReader& in, const Header& h, const std::vector<std::uint32_t>& palette,
                   ArgbImage& image) {
  // Prefilling with entry 0 is what gives its colour to every pixel skipped by a delta, an end of
  // line or an early end.
  std::fill(image.pixels.begin(), image.pixels.end(), palette[0]);
  const bool four = h.bits == 4;
  std::uint32_t x = 0, row = 0;
  // Pixels beyond the picture are dropped but still move x, so a run that overflows a row does not
  // wrap onto the next row.
  auto put = [&](std::uint32_t index) {
    if (x < image.width && row < image.height) RowOf(image, h, row)[x] = palette[index];
    ++x;
  };
  in.Seek(h.dataOffset);
  while (in.Ok() && row < image.height) {
    const std::uint32_t count = in.U8(), value = in.U8();
    // Running out of bytes inside a pair fails the read. The end-of-picture escape, or passing the
    // last row, ends it successfully.
    if (!in.Ok()) return false;
    if (count > 0) {
      for (std::uint32_t i = 0; i < count; ++i)
        put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
    } else if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      x += in.U8();
      row += in.U8();
    } else {
      // Literal runs are padded to an even number of bytes, so an RLE4 run of 5 indices takes 3
      // bytes plus 1 pad byte.
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      const std::uint8_t* literal = in.Take(bytes + bytes % 2);
      if (!literal) return false;
      for (std::uint32_t i = 0; i < value; ++i)
        put(four ? (i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 15) : literal[i]);
    }
  }
  return true;
}

}  // namespace

bool ReadBmp(std::span<const std::uint8_t> bytes, bool infoOnly, DecodedFile& file) {
  ByteReader in(bytes);
  Header h;
  if (!ReadHeader(in, h) || !Supported(h)) return false;
  // Top-down files give a negative height, and its magnitude is the picture height.
  const std::int64_t height = h.height < 0 ? -h.height : h.height;
  if (h.width <= 0 || !AcceptableSize(static_cast<std::uint64_t>(h.width),
                                      static_cast<std::uint64_t>(height)))
    return false;
  DefaultMasks(h);
  file.info.width = static_cast<std::uint32_t>(h.width);
  file.info.height = static_cast<std::uint32_t>(height);
  file.info.format = FormatOf(h);
  file.info.fileFormat = FileFormat::Bmp;
  // infoOnly stops after the header, before the palette or pixels are read.
  if (infoOnly) return true;

  const std::vector<std::uint32_t> palette =
      h.bits <= 8 ? ReadPalette(in, h) : std::vector<std::uint32_t>{};
  const bool runLength = h.compression == Rle8 || h.compression == Rle4;
  // A run-length file expands at most about a thousandfold.
  const std::uint64_t pixels = std::uint64_t{file.info.width} * file.info.height;
  // For a 1000-byte run-length file this allows up to 2,048,000 + 1,048,576 pixels, and the check
  // happens before the picture is allocated.
  if (runLength && pixels > bytes.size() * 2048 + (1u << 20)) return false;
  // Plain rows must all be there before the picture is allocated.
  const std::size_t rowBytes = ((std::size_t{file.info.width} * h.bits + 31) / 32) * 4;
  // For example, 100 rows of 12 bytes need at least 1200 bytes after dataOffset. Width and bits
  // are never 0 here, so rowBytes is never 0.
  if (!runLength && (h.dataOffset > bytes.size() ||
                     (bytes.size() - h.dataOffset) / rowBytes < file.info.height))
    return false;
  ArgbImage image{file.info.width, file.info.height, {}};
  image.pixels.resize(std::size_t{image.width} * image.height);
  const bool read = runLength ? ReadRunLength(in, h, palette, image)
                              : ReadUncompressed(in, h, palette, image);
  if (!read) return false;
  // The decoded 32-bit pixels are copied into an A8R8G8B8 picture.
  Picture picture = MakePicture(gpu::format::A8R8G8B8, image.width, image.height);
  std::memcpy(picture.bytes.data(), image.pixels.data(), picture.bytes.size());
  file.images.push_back(std::move(picture));
  return true;
}

}  // namespace vanta::gfxutil
