// X files as a tree of data objects: each object's template name, its own name, the numbers and
// strings of its members in file order, the objects nested in it and the names it refers to
// ("{ Frame01 }"). Text, binary and compressed (MSZIP) files give the same tree; templates are
// skipped (the standard ones are known by name).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vanta::convert::x {

struct XObject {
  std::string type, name;
  std::vector<double> numbers;
  std::vector<std::string> strings;
  std::vector<XObject> children;
  std::vector<std::string> references;
};

// Whether the object is of template `type` (names compared as the format does, case aside).
bool IsType(const XObject& object, const char* type);

// Nested objects deeper than this are refused.
inline constexpr int kMaxDepth = 256;

// The file's top-level objects; false when the header is not an X file header of a known format
// or the data is broken.
bool ParseXFile(std::span<const std::uint8_t> bytes, std::vector<XObject>& objects);

}  // namespace vanta::convert::x
