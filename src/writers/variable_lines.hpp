// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "support/index_table.hpp"
#include "support/text_buffer.hpp"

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

/// The variable lines of a list of variables whose sorts are numbered from 0 up to
/// `sortCount`: `variables` has size(), name(i), sortNumber(i) and sortName(number). Grouped
/// by sort, groups in order of their first member, members in list order.
template <class Variables>
void putNumberedVariableLines(TextBuffer& out, const Variables& variables, std::size_t sortCount) {
  // A module may have a sort per handful of variables, so a group costs a few numbers and
  // no more.
  const std::size_t count = variables.size();
  if (count >= UINT32_MAX) throw std::length_error("too many variables in one module");
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t> groupOfSort(sortCount, kNone);
  std::vector<std::uint32_t> sortOfGroup;
  std::vector<std::uint32_t> groupStart;  // the sizes, then where each group begins, then ends
  // Room for a group per sort, only touched as groups come: growing would touch it twice.
  sortOfGroup.reserve(sortCount);
  groupStart.reserve(sortCount);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t& group = groupOfSort[variables.sortNumber(i)];
    if (group == kNone) {
      group = static_cast<std::uint32_t>(sortOfGroup.size());
      sortOfGroup.push_back(variables.sortNumber(i));
      groupStart.push_back(0);
    }
    ++groupStart[group];
  }
  std::uint32_t begin = 0;
  for (std::uint32_t& start : groupStart) begin += std::exchange(start, begin);

  // Members of a group in list order, groups in order of their first member.
  std::vector<std::uint32_t> members(count);
  for (std::size_t i = 0; i < count; ++i) {
    members[groupStart[groupOfSort[variables.sortNumber(i)]]++] = static_cast<std::uint32_t>(i);
  }
  // Each start has moved on to the next group's: the group's own is the one before.
  for (std::size_t g = 0; g < sortOfGroup.size(); ++g) {
    const std::uint32_t end = groupStart[g];
    const std::uint32_t start = g == 0 ? 0 : groupStart[g - 1];
    const std::uint32_t* group = members.data() + start;
    putVarLine(
        out, end - start, [&](std::size_t i) { return variables.name(group[i]); },
        variables.sortName(sortOfGroup[g]));
  }
}

/// The variable lines of a list of variables with size(), name(i) and sort(i), grouped by
/// exact sort name as putNumberedVariableLines groups them.
template <class Variables>
void putVariableLines(TextBuffer& out, const Variables& variables) {
  const std::size_t count = variables.size();
  if (count >= UINT32_MAX) throw std::length_error("too many variables in one module");
  IndexTable numberOfSort;
  std::vector<std::uint32_t> sortNumbers(count);
  std::vector<std::uint32_t> firstWith;  // of each sort number, its first variable
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view sort = variables.sort(i);
    const auto fresh = static_cast<std::uint32_t>(firstWith.size());
    sortNumbers[i] = numberOfSort.findOrInsert(
        std::hash<std::string_view>{}(sort), fresh,
        [&](std::uint32_t n) { return variables.sort(firstWith[n]) == sort; });
    if (sortNumbers[i] == fresh) firstWith.push_back(static_cast<std::uint32_t>(i));
  }
  struct Numbered {
    const Variables& variables;
    const std::vector<std::uint32_t>& sortNumbers;
    const std::vector<std::uint32_t>& firstWith;
    std::size_t size() const { return variables.size(); }
    std::string_view name(std::size_t i) const { return variables.name(i); }
    std::uint32_t sortNumber(std::size_t i) const { return sortNumbers[i]; }
    std::string_view sortName(std::uint32_t n) const { return variables.sort(firstWith[n]); }
  };
  putNumberedVariableLines(out, Numbered{variables, sortNumbers, firstWith}, firstWith.size());
}

}  // namespace objcafe::writers
