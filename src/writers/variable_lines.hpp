// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "model/index_table.hpp"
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
  // have a sort per handful of variables, so a group costs a few numbers and no more.
  const std::size_t count = variables.size();
  if (count >= UINT32_MAX) throw std::length_error("too many variables in one module");
  IndexTable groupOfSort;
  std::vector<std::uint32_t> groupOf(count);
  std::vector<std::uint32_t> firstOf;     // of each group
  std::vector<std::uint32_t> groupStart;  // the sizes, then where each group begins, then ends
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view sort = variables.sort(i);
    const auto fresh = static_cast<std::uint32_t>(firstOf.size());
    const std::uint32_t group = groupOfSort.findOrInsert(
        std::hash<std::string_view>{}(sort), fresh,
        [&](std::uint32_t g) { return variables.sort(firstOf[g]) == sort; });
    if (group == fresh) {
      firstOf.push_back(static_cast<std::uint32_t>(i));
      groupStart.push_back(0);
    }
    ++groupStart[group];
    groupOf[i] = group;
  }
  std::uint32_t begin = 0;
  for (std::uint32_t& start : groupStart) begin += std::exchange(start, begin);

  // Members of a group in list order, groups in order of their first member.
  std::vector<std::uint32_t> members(count);
  for (std::size_t i = 0; i < count; ++i) {
    members[groupStart[groupOf[i]]++] = static_cast<std::uint32_t>(i);
  }
  // Each start has moved on to the next group's: the group's own is the one before.
  for (std::size_t g = 0; g < firstOf.size(); ++g) {
    const std::uint32_t end = groupStart[g];
    const std::uint32_t start = g == 0 ? 0 : groupStart[g - 1];
    const std::uint32_t* group = members.data() + start;
    putVarLine(
        out, end - start, [&](std::size_t i) { return variables.name(group[i]); },
        variables.sort(firstOf[g]));
  }
}

}  // namespace objcafe::writers
