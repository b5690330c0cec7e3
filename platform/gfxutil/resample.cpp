// The area filter is separable: each destination column (and row) gets the source texels it
// overlaps with their overlap as weight, and the two passes' weights multiply.
#include "platform/gfxutil/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vanta::gfxutil {
namespace {

struct Tap {
  std::uint32_t index;
  double weight;
};

// For each of `to` destination texels, the source texels of `from` it covers.
std::vector<std::vector<Tap>> AreaTaps(std::uint32_t from, std::uint32_t to) {
  std::vector<std::vector<Tap>> taps(to);
  const double scale = static_cast<double>(from) / to;
  for (std::uint32_t d = 0; d < to; ++d) {
    const double start = d * scale, end = (d + 1) * scale;
    for (auto s = static_cast<std::uint32_t>(start); s < from && s < end; ++s) {
      const double overlap = std::min<double>(end, s + 1) - std::max<double>(start, s);
      if (overlap > 1e-9) taps[d].push_back({s, overlap / scale});
    }
  }
  return taps;
}

// For each destination texel, the two source texels around its centre and their weights.
std::vector<std::vector<Tap>> LinearTaps(std::uint32_t from, std::uint32_t to) {
  std::vector<std::vector<Tap>> taps(to);
  for (std::uint32_t d = 0; d < to; ++d) {
    const double centre = std::clamp((d + 0.5) * from / to - 0.5, 0.0, from - 1.0);
    const auto s0 = static_cast<std::uint32_t>(centre);
    const std::uint32_t s1 = std::min(s0 + 1, from - 1);
    const double t = centre - s0;
    taps[d] = {{s0, 1 - t}, {s1, t}};
  }
  return taps;
}

std::vector<std::vector<Tap>> PointTaps(std::uint32_t from, std::uint32_t to) {
  std::vector<std::vector<Tap>> taps(to);
  for (std::uint32_t d = 0; d < to; ++d)
    taps[d] = {{static_cast<std::uint32_t>((std::uint64_t{d} * 2 + 1) * from / (2 * std::uint64_t{to})), 1.0}};
  return taps;
}

std::vector<std::vector<Tap>> Taps(std::uint32_t filter, std::uint32_t from, std::uint32_t to) {
  if (filter == filter::Point) return PointTaps(from, to);
  if (filter == filter::Linear) return LinearTaps(from, to);
  return AreaTaps(from, to);
}

ArgbImage Unscaled(const ArgbImage& source, std::uint32_t width, std::uint32_t height) {
  ArgbImage out{width, height, std::vector<std::uint32_t>(std::size_t{width} * height, 0)};
  for (std::uint32_t y = 0; y < std::min(height, source.height); ++y)
    for (std::uint32_t x = 0; x < std::min(width, source.width); ++x) out.At(x, y) = source.At(x, y);
  return out;
}

}  // namespace

std::uint32_t FilterOf(std::uint32_t flags, std::uint32_t fallback) {
  const std::uint32_t filter = flags & 0xFFFF;
  if (flags == Default || filter < filter::None || filter > filter::Box) return fallback;
  return filter;
}

ArgbImage Resample(const ArgbImage& source, std::uint32_t width, std::uint32_t height,
                   std::uint32_t filter) {
  if (width == source.width && height == source.height) return source;
  if (filter == filter::None) return Unscaled(source, width, height);
  const auto columns = Taps(filter, source.width, width);
  const auto rows = Taps(filter, source.height, height);
  ArgbImage out{width, height, std::vector<std::uint32_t>(std::size_t{width} * height)};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      double sum[4] = {};
      for (const Tap& row : rows[y])
        for (const Tap& column : columns[x]) {
          const std::uint32_t p = source.At(column.index, row.index);
          const double w = row.weight * column.weight;
          for (int c = 0; c < 4; ++c) sum[c] += w * ((p >> (8 * c)) & 0xFF);
        }
      std::uint32_t p = 0;
      for (int c = 0; c < 4; ++c)
        p |= static_cast<std::uint32_t>(std::clamp(std::floor(sum[c] + 0.5), 0.0, 255.0)) << (8 * c);
      out.At(x, y) = p;
    }
  }
  return out;
}

}  // namespace vanta::gfxutil
