// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace objcafe::normalise {

/// The names of a module's variables, asked once per leaf. Most leaves are constants whose
/// length no variable has, and those are told apart without hashing.
class VariableNames {
 public:
  template <class Names>
  explicit VariableNames(const Names& names) {
    for (const auto& name : names) {
      const std::string_view text = name;
      if (text.size() >= lengths_.size()) lengths_.resize(text.size() + 1, false);
      lengths_[text.size()] = true;
      names_.insert(text);
    }
  }

  bool contains(std::string_view name) const {
    return name.size() < lengths_.size() && lengths_[name.size()] && names_.contains(name);
  }

 private:
  std::vector<bool> lengths_;
  std::unordered_set<std::string_view> names_;
};

}  // namespace objcafe::normalise
