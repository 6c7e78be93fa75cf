// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/chunked_array.hpp"
#include "model/index_table.hpp"

namespace objcafe::translation {

/// Names kept one after another in one text: a list of many short names costs little more
/// than their characters, where a list of strings costs a string each; where each ends is
/// kept in an array that grows without moving.
class NameList {
 public:
  void add(std::string_view name) {
    text_.append(name);
    if (text_.size() > UINT32_MAX) throw std::length_error("too many names in one module");
    ends_.append(static_cast<std::uint32_t>(text_.size()));
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string text_;
  ChunkedArray<std::uint32_t> ends_;
};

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

}  // namespace objcafe::translation
