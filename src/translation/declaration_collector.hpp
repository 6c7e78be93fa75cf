// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/index_table.hpp"
#include "reader/module_sink.hpp"
#include "translation/name_list.hpp"
#include "translation/on_the_fly_name.hpp"

namespace objcafe::translation {

/// What a module's translation needs to hold until its end: the module name and the
/// variables (those declared, then those declared on the fly in left sides, name:Sort,
/// each pair once).
class DeclarationCollector : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  // A header read again over a longer window is told of again.
  void moduleName(std::string_view name) { moduleName_ = name; }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    for (std::string_view name : names) variables_.add(name, sort);
  }

  // An equation read again from its start starts afresh.
  void equationStart() {
    onLeftSide_ = true;
    equationPairs_.clear();
  }
  void equalsSign() { onLeftSide_ = false; }
  void equationEnd() {
    for (const auto& pair : equationPairs_) {
      const std::string_view name = pair.first;
      const std::string_view sort = pair.second;
      const auto fresh = static_cast<std::uint32_t>(onTheFly_.size());
      const std::hash<std::string_view> hashOf;
      const std::uint64_t hash = hashOf(name) * 31 + hashOf(sort);
      if (fresh == UINT32_MAX) throw std::length_error("too many variables in one module");
      const std::uint32_t found = seen_.findOrInsert(hash, fresh, [&](std::uint32_t i) {
        return onTheFly_.name(i) == name && onTheFly_.sort(i) == sort;
      });
      if (found == fresh) onTheFly_.add(name, sort);
    }
  }
  void leaf(std::string_view name) {
    if (!onLeftSide_) return;
    const std::size_t colon = colonIn(name);
    if (colon != std::string_view::npos) {
      equationPairs_.emplace_back(name.substr(0, colon), name.substr(colon + 1));
    }
  }

  const std::string& moduleName() const { return moduleName_; }
  /// The module's variables, once the module is read: those declared, then those declared
  /// on the fly.
  const VariableNameList& variableList() {
    for (std::size_t i = 0; i < onTheFly_.size(); ++i) {
      variables_.add(onTheFly_.name(i), onTheFly_.sort(i));
    }
    onTheFly_ = {};
    seen_ = {};
    return variables_;
  }

 private:
  std::string moduleName_;
  VariableNameList variables_;
  VariableNameList onTheFly_;  // each pair once
  IndexTable seen_;            // of onTheFly_, by name and sort
  // Of the equation being read: views into its window, which holds the whole equation.
  std::vector<std::pair<std::string_view, std::string_view>> equationPairs_;
  bool onLeftSide_ = false;
};

}  // namespace objcafe::translation
