// Entry points that pass a compile statement's arguments (see effect_entry.h).
#include "platform/gfxutil/effect_entry.h"

#include <algorithm>

namespace vanta::gfxutil {

// Splits at commas outside any (), [] or {}, without trimming: "a, f(b, c)" gives "a" and " f(b,
// c)". Blank text gives no arguments.
std::vector<std::string_view> SplitArguments(std::string_view arguments) {
  std::vector<std::string_view> split;
  if (arguments.find_first_not_of(" \t\r\n") == std::string_view::npos) return split;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= arguments.size(); ++i) {
    // A comma past the end flushes the last argument.
    const char c = i < arguments.size() ? arguments[i] : ',';
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      split.push_back(arguments.substr(start, i - start));
      start = i + 1;
    }
  }
  return split;
}

// Uses the first function with this name whose count of uniform parameters equals the argument
// count, so overloads are told apart here only by that count.
gpu::ShaderResult<std::string> EntryWithArguments(const EffectSyntax& syntax, std::string_view function,
                                                  const std::vector<std::string_view>& arguments,
                                                  std::string_view entryName) {
  const auto takes = [&](const EffectFunction& f) {
    return f.name == function && static_cast<std::size_t>(std::count_if(f.parameters.begin(), f.parameters.end(), [](const auto& p) {
             return p.uniform;
           })) == arguments.size();
  };
  const auto found = std::find_if(syntax.functions.begin(), syntax.functions.end(), takes);
  if (found == syntax.functions.end())
    return gpu::ShaderResult<std::string>::Failure("no function '" + std::string(function) + "' takes " +
                                                   std::to_string(arguments.size()) + " uniform arguments");
  std::string declared, passed;
  std::size_t next = 0;
  for (const EffectFunction::Parameter& p : found->parameters) {
    if (!passed.empty()) passed += ", ";
    if (p.uniform) {
      // Each uniform parameter takes the next argument in parentheses. next cannot run past the
      // arguments, because the counts were matched.
      passed += "(" + std::string(arguments[next++]) + ")";
      continue;
    }
    // Other parameters are declared by the wrapper from their text and passed on by name.
    passed += p.name;
    declared += (declared.empty() ? "" : ", ") + p.text;
  }
  // A void function is called without return.
  const bool returns = found->returnType != "void";
  return "\n" + found->returnType + " " + std::string(entryName) + "(" + declared + ")" +
         (found->semantic.empty() ? "" : " : " + found->semantic) + " { " + (returns ? "return " : "") +
         found->name + "(" + passed + "); }\n";
}

}  // namespace vanta::gfxutil
