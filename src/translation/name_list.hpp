// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/chunked_array.hpp"

namespace objcafe::translation {

/// Names kept one after another in one text: a list of many short names costs little more
/// than their characters, where a list of strings costs a string each; where each ends is
/// kept in an array that grows without moving.
class NameList {
 public:
  void add(std::string_view name) {
    text_.append(name);
    ends_.append(text_.size());
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string text_;
  ChunkedArray<std::size_t> ends_;
};

/// Variables as pairs of names in two lists side by side.
struct VariableNameList {
  NameList names;
  NameList sorts;

  void add(std::string_view name, std::string_view sort) {
    names.add(name);
    sorts.add(sort);
  }
  std::size_t size() const { return names.size(); }
  std::string_view name(std::size_t i) const { return names[i]; }
  std::string_view sort(std::size_t i) const { return sorts[i]; }
};

}  // namespace objcafe::translation
