// Expanding the includes of effect files (see effect_include.h).
#include "platform/gfxutil/effect_include.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/gfxutil/effect_tokens.h"

namespace vanta::gfxutil {
namespace {

std::string_view TrimmedStart(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// The words of a preprocessor line after its '#': "include", "pragma once" ...; empty for a
// line that is no directive.
std::string_view Directive(std::string_view line) {
  line = TrimmedStart(line);
  if (line.empty() || line[0] != '#') return {};
  return TrimmedStart(line.substr(1));
}

// The word must end the text or be followed by a space, tab, quote, '<' or CR. "include\"a.fx\""
// matches "include", but "includes" does not.
bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word &&
         (text.size() == word.size() || text[word.size()] == ' ' || text[word.size()] == '\t' ||
          text[word.size()] == '"' || text[word.size()] == '<' || text[word.size()] == '\r');
}

// Whether a block comment is open at the end of `line`, given whether it was at its start.
bool BlockCommentOpenAfter(std::string_view line, bool open) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (open) {
      if (line.substr(i, 2) == "*/") {
        open = false;
        ++i;
      }
    } else if (line.substr(i, 2) == "//") {
      return false;
    } else if (line.substr(i, 2) == "/*") {
      open = true;
      ++i;
    } else if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    }
  }
  return open;
}

// A trailing newline adds no empty last line: "a\nb\n" gives "a" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// A file to be read once: `#pragma once`, or a first directive `#ifndef X` followed by `#define X`.
bool ReadOnce(std::string_view text) {
  std::vector<std::string_view> directives;
  for (std::string_view line : Lines(text)) {
    const std::string_view d = Directive(line);
    if (StartsWithWord(d, "pragma") && TrimmedStart(d.substr(6)).substr(0, 4) == "once") return true;
    // Only the first two directives are kept for the include-guard test.
    if (!d.empty() && directives.size() < 2) directives.push_back(d);
  }
  if (directives.size() < 2 || !StartsWithWord(directives[0], "ifndef") || !StartsWithWord(directives[1], "define"))
    return false;
  const auto word = [](std::string_view d, std::size_t skip) {
    d = TrimmedStart(d.substr(skip));
    return d.substr(0, d.find_first_of(" \t\r"));
  };
  // Both directives skip 6 characters, since "ifndef" and "define" have six letters. The names
  // must be nonempty and equal, as in "#ifndef A_H" followed by "#define A_H".
  return !word(directives[0], 6).empty() && word(directives[0], 6) == word(directives[1], 6);
}

}  // namespace

// Builds one IncludedSource. line_ is the number of the output line being written, stack_ holds
// the paths of the files being expanded, and readOnce_ holds guarded files already expanded.
class IncludeExpander {
 public:
  explicit IncludeExpander(const IncludeOpener& open) : open_(open) {}

  gpu::ShaderResult<IncludedSource> Run(std::string_view text, std::string_view path) {
    if (!Expand(text, 0, std::string(path), 0)) return gpu::ShaderResult<IncludedSource>::Failure(error_);
    return std::move(result_);
  }

 private:
  bool Expand(std::string_view text, std::uint32_t file, const std::string& path, int depth) {
    const std::vector<std::string_view> lines = Lines(text);
    bool inComment = false;
    Resume(file, 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      const auto lineNumber = static_cast<std::uint32_t>(i + 1);
      // Whether a line is a directive depends on the comment state at its start, before that state
      // is updated for the line.
      const std::string_view d = inComment ? std::string_view() : Directive(line);
      inComment = BlockCommentOpenAfter(line, inComment);
      if (!StartsWithWord(d, "include")) {
        result_.text.append(line);
        // A line break goes between lines, and after the last line only if the file ended with
        // one.
        if (i + 1 < lines.size() || text.back() == '\n') NewLine();
        continue;
      }
      // Errors point at the column of the '#', counting from 1.
      const auto column = static_cast<std::uint32_t>(line.find('#') + 1);
      const std::string_view rest = TrimmedStart(d.substr(7));
      const char close = rest.empty() ? '\0' : rest[0] == '"' ? '"' : rest[0] == '<' ? '>' : '\0';
      const std::size_t end = close ? rest.find(close, 1) : std::string_view::npos;
      // An end of 1 means an empty name, as in "".
      if (end == std::string_view::npos || end == 1)
        return Fail(file, lineNumber, column, "expected a file name after #include");
      const std::string_view name = rest.substr(1, end - 1);
      if (depth >= kMaxIncludeDepth)
        return Fail(file, lineNumber, column, "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
      std::optional<IncludedFile> included = open_ ? open_(name, path) : std::nullopt;
      if (!included) return Fail(file, lineNumber, column, "cannot open include file '" + std::string(name) + "'");
      // A path already on the stack, or equal to the current file's own, closes a cycle.
      if (std::find(stack_.begin(), stack_.end(), included->path) != stack_.end() || included->path == path)
        return Fail(file, lineNumber, column, "'" + std::string(name) + "' includes itself");
      // A guarded file that was already expanded is skipped without error. An unguarded file is
      // expanded at every include, limited only by depth and the size check.
      if (!readOnce_.count(included->path)) {
        if (ReadOnce(included->text)) readOnce_.insert(included->path);
        stack_.push_back(path);
        // Every expansion gets its own name entry, so a file included twice has two.
        result_.names_.emplace_back(name);
        const auto index = static_cast<std::uint32_t>(result_.names_.size() - 1);
        const bool expanded = included->text.empty() || Expand(included->text, index, included->path, depth + 1);
        stack_.pop_back();
        if (!expanded) return false;
        if (result_.text.size() > kMaxExpandedBytes)
          return Fail(file, lineNumber, column, "the included files come to more than " +
                                                    std::to_string(kMaxExpandedBytes >> 20) + " MB");
        // Keeps this file's next line from joining the last line of an included file that had no
        // final newline.
        if (!result_.text.empty() && result_.text.back() != '\n') NewLine();
      }
      // The #include line itself is not copied, and the output goes on with this file's next line.
      Resume(file, lineNumber + 1);
    }
    return true;
  }

  void NewLine() {
    result_.text.push_back('\n');
    ++line_;
  }
  // If no line was written since the last segment began, that segment is replaced. This keeps
  // firstLine strictly increasing for the search in Locate.
  void Resume(std::uint32_t file, std::uint32_t fileLine) {
    if (!result_.segments_.empty() && result_.segments_.back().firstLine == line_) result_.segments_.pop_back();
    result_.segments_.push_back({line_, file, fileLine});
  }
  // The message is prefixed with the failing file's name as its #include wrote it, which is empty
  // for the top file.
  bool Fail(std::uint32_t file, std::uint32_t line, std::uint32_t column, const std::string& message) {
    error_ = result_.names_[file] + EffectError(line, column, message);
    return false;
  }

  const IncludeOpener& open_;
  IncludedSource result_;
  std::uint32_t line_ = 1;
  std::vector<std::string> stack_;
  std::set<std::string> readOnce_;
  std::string error_;
};

std::string IncludedSource::Locate(std::string_view errors) const {
  std::string out;
  for (std::string_view line : Lines(errors)) {
    const std::size_t comma = line.find(','), close = line.find(')');
    const std::uint32_t at = line.empty() || line[0] != '(' || comma == std::string_view::npos
                                 ? 0
                                 : static_cast<std::uint32_t>(std::strtoul(std::string(line.substr(1, comma - 1)).c_str(), nullptr, 10));
    const auto segment = std::upper_bound(segments_.begin(), segments_.end(), at,
                                          [](std::uint32_t l, const Segment& s) { return l < s.firstLine; });
    // Lines not of the form "(line,...)", or lying before every segment, are copied unchanged.
    if (at == 0 || segment == segments_.begin() || close == std::string_view::npos || close < comma) {
      out.append(line).push_back('\n');
      continue;
    }
    const Segment& s = *(segment - 1);
    out += names_[s.file] + "(" + std::to_string(s.fileLine + (at - s.firstLine)) + std::string(line.substr(comma)) + "\n";
  }
  // Drops the newline this method added when the input did not end with one.
  if (!errors.empty() && errors.back() != '\n') out.pop_back();
  return out;
}

gpu::ShaderResult<IncludedSource> ExpandIncludes(std::string_view text, std::string_view path,
                                                 const IncludeOpener& open) {
  return IncludeExpander(open).Run(text, path);
}

}  // namespace vanta::gfxutil
