// SPDX-License-Identifier: MIT
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"

namespace objcafe {
namespace writers {
namespace {

/// "   var X : S .\n" or "   vars X Y : S .\n"; nameOf(i) is the i-th variable's name.
template <class NameOf>
void putVarLine(TextBuffer& out, std::size_t count, NameOf nameOf, std::string_view sort) {
  out.put(count == 1 ? "   var " : "   vars ");
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) out.put(' ');
    out.put(nameOf(i));
    out.checkpoint();
  }
  out.put(" : ");
  out.put(sort);
  out.put(" .\n");
}

}  // namespace

void putVars(TextBuffer& out, const std::vector<VariablePair>& variables) {
  // The groups of groupBy2 by sort, numbered in order of their first members.
  std::unordered_map<std::string_view, std::uint32_t> groupOfSort;
  std::vector<std::uint32_t> groupOf;
  std::vector<std::size_t> groupStart;  // first the sizes, then where each group begins
  groupOf.reserve(variables.size());
  for (const VariablePair& variable : variables) {
    const auto group =
        groupOfSort.try_emplace(variable.sort, static_cast<std::uint32_t>(groupStart.size()))
            .first->second;
    if (group == groupStart.size()) groupStart.push_back(0);
    ++groupStart[group];
    groupOf.push_back(group);
  }
  std::size_t begin = 0;
  for (std::size_t& start : groupStart) begin += std::exchange(start, begin);
  groupStart.push_back(begin);

  // Members of a group in list order, groups in order of their first member.
  std::vector<std::size_t> members(variables.size());
  std::vector<std::size_t> next(groupStart.begin(), groupStart.end() - 1);
  for (std::size_t i = 0; i < variables.size(); ++i) members[next[groupOf[i]]++] = i;

  for (std::size_t g = 0; g + 1 < groupStart.size(); ++g) {
    const std::size_t* group = members.data() + groupStart[g];
    putVarLine(
        out, groupStart[g + 1] - groupStart[g],
        [&](std::size_t i) -> std::string_view { return variables[group[i]].name; },
        variables[group[0]].sort);
  }
}

}  // namespace writers

std::string strVars(const std::vector<VariablePair>& variables) {
  writers::TextBuffer out;
  writers::putVars(out, variables);
  return std::move(out).take();
}

std::string strVar(const std::vector<VariablePair>& group) {
  if (group.empty()) throw std::invalid_argument("a variable line needs at least one variable");
  writers::TextBuffer out;
  writers::putVarLine(
      out, group.size(), [&](std::size_t i) -> std::string_view { return group[i].name; },
      group.front().sort);
  return std::move(out).take();
}

}  // namespace objcafe
