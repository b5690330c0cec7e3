// A 64 x 64 checker picture as a 24-bit BMP file, for benchmarks whose engine and peer load the
// same texture.
#pragma once

#include <string>

namespace vanta::bench {

std::string WriteCheckerBmp();  // its path (a file in /tmp named after the process)

}  // namespace vanta::bench
