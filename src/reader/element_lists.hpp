// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "objcafe/model.hpp"

namespace objcafe::reader {

/// What declarations give: sorts, operators, variables and equations, each list in text
/// order. An equation is kept as the roots of its two terms in the module's term store.
struct ElementLists {
  std::vector<std::string> sorts;
  std::vector<OpD> operators;
  std::vector<VariablePair> variables;
  std::vector<EquationList::Roots> equations;

  void addSorts(const std::vector<std::string_view>& names) {
    sorts.insert(sorts.end(), names.begin(), names.end());
  }
  /// Variables of one declaration, all of sort `sort`.
  void addVariables(const std::vector<std::string_view>& names, std::string_view sort) {
    for (std::string_view name : names) variables.push_back({std::string(name), std::string(sort)});
  }
};

}  // namespace objcafe::reader
