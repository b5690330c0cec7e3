// Pixel effects on a whole bitmap: flip, mirror, fade and box blur. Each locks the bitmap's
// rectangle once; a lock that fails leaves the bitmap as it was. Fades and blurs split pixels by
// the format's own channel layout (pixel_layout.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/bitmap/bitmap_state.h"
#include "engine/bitmap/locked_bitmap.h"
#include "engine/bitmap/pixel_layout.h"
#include "engine/draw2d/services.h"
#include "vanta/bitmap.h"

namespace vanta {

namespace {

using bitmap::BitmapRecord;
using bitmap::LockedBitmap;

// Every effect locks this rectangle, which covers the whole bitmap.
gpu::Rect Whole(const BitmapRecord& record) { return {0, 0, record.width, record.height}; }

// Counts only the pixel bytes of one row, without the lock's pitch padding; for example, width 640
// at 4 bytes gives 2560. Rows are still reached through Row(), because the pitch can be larger.
std::size_t RowBytes(const BitmapRecord& record, int pixelBytes) {
  return static_cast<std::size_t>(record.width) * static_cast<std::size_t>(pixelBytes);
}

}  // namespace

// Swaps row k with row height-1-k through a one-row buffer, so height 5 swaps rows 0↔4 and 1↔3.
// The middle row of an odd height stays where it is.
void FlipBitmap(int id) {
  BitmapRecord* record = bitmap::Existing(id);
  if (!record) return;
  const LockedBitmap pixels(bitmap::SurfaceOf(id, *record), Whole(*record));
  if (!pixels.Ready()) return;
  const std::size_t rowBytes = RowBytes(*record, pixels.PixelBytes());
  std::vector<std::uint8_t> row(rowBytes);
  for (int k = 0; k < record->height / 2; ++k) {
    std::uint8_t* top = pixels.Row(k);
    std::uint8_t* bottom = pixels.Row(record->height - 1 - k);
    std::memcpy(row.data(), top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, row.data(), rowBytes);
  }
  // The flag toggles only once the lock has succeeded, so flipping twice restores both the pixels
  // and the flag.
  record->flipped ^= 1;
}

// For 2- and 4-byte pixels, swaps pixel k with pixel width-1-k in each row, one byte range at a
// time, so the middle column of an odd width stays put.
void MirrorBitmap(int id) {
  BitmapRecord* record = bitmap::Existing(id);
  if (!record) return;
  const LockedBitmap pixels(bitmap::SurfaceOf(id, *record), Whole(*record));
  if (!pixels.Ready()) return;
  const int bytes = pixels.PixelBytes();
  if (bytes == 2 || bytes == 4) {
    for (int y = 0; y < record->height; ++y) {
      std::uint8_t* row = pixels.Row(y);
      for (int k = 0; k < record->width / 2; ++k)
        std::swap_ranges(row + k * bytes, row + (k + 1) * bytes,
                         row + (record->width - 1 - k) * bytes);
    }
  }
  record->mirrored ^= 1;
}

// The percent is stored in the record before any check, so even a rejected value is recorded as
// the fade.
void FadeBitmap(int id, int percent) {
  BitmapRecord* record = bitmap::Existing(id);
  if (!record) return;
  record->fade = percent;
  // The unsigned cast turns a negative percent into a huge value, so one comparison rejects
  // everything outside 0 to 100.
  if (static_cast<std::uint32_t>(percent) > 100) return;
  const LockedBitmap pixels(bitmap::SurfaceOf(id, *record), Whole(*record));
  if (!pixels.Ready()) return;
  const std::optional<bitmap::PixelLayout> layout = bitmap::LayoutOf(pixels.Format());
  if (!layout) return;
  const float factor = static_cast<float>(percent) / 100.0f;
  const auto& [alpha, red, green, blue] = layout->channels;
  for (int y = 0; y < record->height; ++y) {
    std::uint8_t* at = pixels.Row(y);
    for (int x = 0; x < record->width; ++x, at += layout->bytes) {
      const std::uint32_t pixel = draw2d::LoadPixel(at, layout->bytes);
      // Put(~0u) gives each colour channel's full mask at its shift. Clearing those bits keeps
      // alpha and padding bits exactly as they were.
      std::uint32_t faded = pixel & ~(red.Put(~0u) | green.Put(~0u) | blue.Put(~0u));
      for (const bitmap::Channel& c : {red, green, blue})
        faded |= c.Put(static_cast<std::uint32_t>(static_cast<float>(c.Get(pixel)) * factor));
      draw2d::StorePixel(at, layout->bytes, faded);
    }
  }
}

// Replaces each pixel with the truncated average of every channel, alpha included, over a
// level×level box around it. A level of 1 or less makes the box the pixel alone. Averages go into
// a separate buffer, so every sum reads unblurred pixels.
void BlurBitmap(int id, int level) {
  BitmapRecord* record = bitmap::Existing(id);
  if (!record || level > 9) return;
  const LockedBitmap pixels(bitmap::SurfaceOf(id, *record), Whole(*record));
  if (!pixels.Ready()) return;
  const std::optional<bitmap::PixelLayout> layout = bitmap::LayoutOf(pixels.Format());
  if (!layout) return;
  // Level 4 gives offsets -2 to 1, and level 3 gives -1 to 1. For any level above 1, first is at
  // most 0 and last is at least 0, so the pixel itself always lies in its box.
  const int first = level <= 1 ? 0 : -(level / 2);
  const int last = level <= 1 ? 0 : first + level - 1;
  const int bytes = layout->bytes;
  const std::size_t rowBytes = RowBytes(*record, bytes);
  std::vector<std::uint8_t> blurred(rowBytes * static_cast<std::size_t>(record->height));
  for (int y = 0; y < record->height; ++y) {
    for (int x = 0; x < record->width; ++x) {
      std::uint32_t sums[4] = {};
      std::uint32_t samples = 0;
      // At the edges the box is clipped to the bitmap, and samples counts only the pixels inside
      // it. Samples is therefore never zero.
      for (int sy = std::max(0, y + first); sy <= std::min(record->height - 1, y + last); ++sy) {
        const std::uint8_t* row = pixels.Row(sy);
        for (int sx = std::max(0, x + first); sx <= std::min(record->width - 1, x + last); ++sx) {
          const std::uint32_t pixel = draw2d::LoadPixel(row + sx * bytes, bytes);
          for (int c = 0; c < 4; ++c) sums[c] += layout->channels[c].Get(pixel);
          ++samples;
        }
      }
      std::uint32_t pixel = 0;
      // A channel with zero bits, such as R5G6B5's alpha, sums to 0 and puts nothing.
      for (int c = 0; c < 4; ++c) pixel |= layout->channels[c].Put(sums[c] / samples);
      draw2d::StorePixel(blurred.data() + static_cast<std::size_t>(y) * rowBytes +
                             static_cast<std::size_t>(x) * bytes,
                         bytes, pixel);
    }
  }
  // The packed buffer is copied back row by row, because the locked rows are a pitch apart rather
  // than rowBytes apart.
  for (int y = 0; y < record->height; ++y)
    std::memcpy(pixels.Row(y), blurred.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
}

}  // namespace vanta
