// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/chunked_array.hpp"
#include "support/index_table.hpp"

namespace objcafe {

/// Names kept one after another in one text: a list of many short names costs little more
/// than their characters, where a list of strings costs a string each. Where each ends is
/// kept in an array that grows without moving, as the low `kLowBits` bits of the offset;
/// the few names at which the high bits go up are noted apart.
template <unsigned kLowBits>
class BasicNameList {
 public:
  void add(std::string_view name) {
    text_.append(name);
    const std::size_t end = text_.size();
    while ((end >> kLowBits) > rises_.size()) rises_.push_back(ends_.size());
    ends_.append(static_cast<std::uint32_t>(end & kLowMask));
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : endOf(i - 1);
    return std::string_view(text_).substr(begin, endOf(i) - begin);
  }

 private:
  static_assert(kLowBits <= 32);
  static constexpr std::size_t kLowMask = (std::size_t{1} << kLowBits) - 1;

  std::size_t endOf(std::size_t i) const {
    if (rises_.empty()) return ends_[i];
    const auto high = static_cast<std::size_t>(
        std::upper_bound(rises_.begin(), rises_.end(), i) - rises_.begin());
    return (high << kLowBits) | ends_[i];
  }

  std::string text_;
  ChunkedArray<std::uint32_t> ends_;
  std::vector<std::size_t> rises_;  // the first name whose end is past each 2^kLowBits
};

using NameList = BasicNameList<32>;

/// Names each kept once, numbered from 0 in the order they first come.
class NumberedNames {
 public:
  std::uint32_t numberOf(std::string_view name) {
    const auto fresh = static_cast<std::uint32_t>(names_.size());
    const std::uint32_t number = numbers_.findOrInsert(
        std::hash<std::string_view>{}(name), fresh,
        [&](std::uint32_t n) { return names_[n] == name; });
    if (number == fresh) names_.add(name);
    return number;
  }
  std::size_t size() const { return names_.size(); }
  std::string_view operator[](std::uint32_t number) const { return names_[number]; }

 private:
  NameList names_;
  IndexTable numbers_;
};

/// Variables as their names, each with the number of its sort.
struct VariableList {
  NameList names;
  ChunkedArray<std::uint32_t> sorts;

  void add(std::string_view name, std::uint32_t sort) {
    names.add(name);
    sorts.append(sort);
  }
  std::size_t size() const { return names.size(); }
};

}  // namespace objcafe
