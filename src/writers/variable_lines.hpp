// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "writers/text_buffer.hpp"

namespace objcafe::writers {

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

/// The variable lines of a list of variables with size(), name(i) and sort(i): grouped by
/// exact sort name, groups in order of their first member, members in list order.
template <class Variables>
void putVariableLines(TextBuffer& out, const Variables& variables) {
  // The groups of groupBy2 by sort, numbered in order of their first members. A module may
  // have a sort per handful of variables: the map's nodes come from one arena, side by side,
  // and go with it at once.
  std::pmr::monotonic_buffer_resource arena;
  std::pmr::unordered_map<std::string_view, std::uint32_t> groupOfSort(&arena);
  groupOfSort.reserve(variables.size());
  std::vector<std::uint32_t> groupOf;
  std::vector<std::size_t> groupStart;  // first the sizes, then where each group begins
  groupOf.reserve(variables.size());
  for (std::size_t i = 0; i < variables.size(); ++i) {
    const std::uint32_t group =
        groupOfSort.try_emplace(variables.sort(i), static_cast<std::uint32_t>(groupStart.size()))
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
        [&](std::size_t i) { return variables.name(group[i]); }, variables.sort(group[0]));
  }
}

}  // namespace objcafe::writers
