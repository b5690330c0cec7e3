// The checker picture as a BMP file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/checker_bmp.h"

namespace vanta::bench {

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::string WriteCheckerBmp() {
  constexpr int size = 64, rowBytes = size * 3;
  std::vector<std::uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  Put32(file, 54 + rowBytes * size);
  Put32(file, 0);
  Put32(file, 54);
  Put32(file, 40);
  Put32(file, size);
  Put32(file, size);
  Put16(file, 1);
  Put16(file, 24);
  for (int i = 0; i < 6; ++i) Put32(file, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(light ? 220 : 40),
                                   static_cast<std::uint8_t>(light ? 200 : 90),
                                   static_cast<std::uint8_t>(light ? 180 : 160)};
      file.insert(file.end(), bgr, bgr + 3);
    }
  const std::string path = "/tmp/vanta-bench-checker-" + std::to_string(getpid()) + ".bmp";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  return path;
}

}  // namespace vanta::bench
