// SPDX-License-Identifier: MIT
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"
#include "writers/variable_lines.hpp"

namespace objcafe {
namespace writers {
// Turns variables into text. putVars and strVars hand the whole list to putVariableLines through a
// small view of names and sorts, while strVar puts a single group on one line under one sort.
void putVars(TextBuffer& out, const std::vector<VariablePair>& variables) {
  struct Pairs {
    const std::vector<VariablePair>& list;
    std::size_t size() const { return list.size(); }
    std::string_view name(std::size_t i) const { return list[i].name; }
    std::string_view sort(std::size_t i) const { return list[i].sort; }
  };
  putVariableLines(out, Pairs{variables});
}

}  // namespace writers

std::string strVars(const std::vector<VariablePair>& variables) {
  TextBuffer out;
  writers::putVars(out, variables);
  return std::move(out).take();
}

std::string strVar(const std::vector<VariablePair>& group) {
  // This has to come before group.front() below, which is undefined on an empty vector.
  if (group.empty()) throw std::invalid_argument("a variable line needs at least one variable");
  TextBuffer out;
  // Only the first variable's sort is printed, so the caller must pass variables that share it.
  writers::putVarLine(
      out, group.size(), [&](std::size_t i) -> std::string_view { return group[i].name; },
      group.front().sort);
  return std::move(out).take();
}

}  // namespace objcafe
