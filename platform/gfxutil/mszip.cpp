// MSZIP blocks through zlib's raw inflate.
#include "platform/gfxutil/mszip.h"

#include <zlib.h>

#include "platform/gfxutil/byte_reader.h"

namespace vanta::gfxutil {

namespace {

constexpr std::size_t kMaxBlock = 32768;  // inflated bytes a block gives, at most

// One block's deflate data into `out` (exactly `size` bytes), with `dictionary` before it.
bool InflateBlock(std::span<const std::uint8_t> packed, std::span<const std::uint8_t> dictionary,
                  std::size_t size, std::uint8_t* out) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  bool ok = dictionary.empty() ||
            inflateSetDictionary(&z, dictionary.data(), static_cast<uInt>(dictionary.size())) == Z_OK;
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = out;
  z.avail_out = static_cast<uInt>(size);
  if (ok) {
    const int result = inflate(&z, Z_FINISH);
    ok = (result == Z_STREAM_END || result == Z_OK || result == Z_BUF_ERROR) && z.avail_out == 0;
  }
  inflateEnd(&z);
  return ok;
}

}  // namespace

bool InflateMszip(std::span<const std::uint8_t> data, std::size_t limit,
                  std::vector<std::uint8_t>& out) {
  ByteReader in(data);
  in.U32();  // the total, which the blocks repeat
  std::vector<std::uint8_t> made;
  std::size_t previous = 0;  // where the last block's output starts
  while (in.Ok() && in.Remaining() > 0) {
    const std::size_t size = in.U16(), packed = in.U16();
    if (!in.Ok() || size == 0 || size > kMaxBlock || packed < 2 || made.size() + size > limit)
      return false;
    const std::uint8_t* block = in.Take(packed);
    if (!block || block[0] != 'C' || block[1] != 'K') return false;
    const std::size_t start = made.size();
    made.resize(start + size);
    if (!InflateBlock({block + 2, packed - 2}, {made.data() + previous, start - previous}, size,
                      made.data() + start))
      return false;
    previous = start;
  }
  if (!in.Ok()) return false;
  out = std::move(made);
  return true;
}

}  // namespace vanta::gfxutil
