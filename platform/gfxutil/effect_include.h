// `#include` lines of an effect file replaced by the files they name, before the file is read:
// the front end and the shader compiler then see one text, and a map of where each of its lines
// came from turns "(line,column): error" lines back into places in the files.
//
// Finding a file is the caller's (an IncludeOpener: an effect layer decides which folders a file
// may come from). Here: includes nest at most kMaxIncludeDepth deep, a file that includes itself
// through any chain fails, so does a text that grows past kMaxExpandedBytes (files included many
// times over), a file marked `#pragma once` or wrapped in an include guard is read once, and
// `#include` lines inside block comments are left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/shader_record.h"

namespace vanta::gfxutil {

inline constexpr int kMaxIncludeDepth = 16;
inline constexpr std::size_t kMaxExpandedBytes = std::size_t{16} << 20;

struct IncludedFile {
  std::string path;  // the same file always gives the same path: cycles are found by it
  std::string text;
};

// The file `name` (as written between the quotes or brackets) names when the file at `from`
// includes it; `from` is empty for the top file. Nothing when there is no such file or it may
// not be read.
using IncludeOpener = std::function<std::optional<IncludedFile>(std::string_view name, std::string_view from)>;

class IncludedSource {
 public:
  std::string text;

  // `errors` with every "(line,column)" at a line start moved to the file and line it came from:
  // lines of the top file keep "(line,column)", lines of an included file read
  // "name(line,column)" with the name as its #include wrote it.
  std::string Locate(std::string_view errors) const;

 private:
  friend class IncludeExpander;
  struct Segment {
    std::uint32_t firstLine;  // of `text`
    std::uint32_t file;       // index into names_, 0 the top file
    std::uint32_t fileLine;   // that line's number in its file
  };
  std::vector<std::string> names_{""};
  std::vector<Segment> segments_;
};

// `text` (the file at `path`, empty when it has none) with its includes expanded; fails with one
// located error line when an include cannot be opened, nests too deep or forms a cycle. A null
// opener opens nothing.
gpu::ShaderResult<IncludedSource> ExpandIncludes(std::string_view text, std::string_view path,
                                                 const IncludeOpener& open);

}  // namespace vanta::gfxutil
