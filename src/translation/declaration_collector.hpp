// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "objcafe/model.hpp"
#include "reader/module_sink.hpp"
#include "translation/name_list.hpp"

namespace objcafe::translation {

/// What a module's translation needs before its operators and equations: the module name,
/// the sorts and the variables (those declared, then those declared on the fly in left
/// sides, name:Sort, each pair once).
class DeclarationCollector : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  // A header read again over a longer window is told of again.
  void moduleName(std::string_view name) { moduleName_ = name; }
  void sorts(std::span<const std::string_view> names) {
    for (std::string_view name : names) sorts_.add(name);
  }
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
    for (const VariablePair& pair : equationPairs_) {
      if (seen_.insert(pair.name + '\0' + pair.sort).second) onTheFly_.push_back(pair);
    }
  }
  void leaf(std::string_view name) {
    if (!onLeftSide_) return;
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return;
    equationPairs_.push_back(
        {std::string(name.substr(0, colon)), std::string(name.substr(colon + 1))});
  }

  const std::string& moduleName() const { return moduleName_; }
  const NameList& sortList() const { return sorts_; }
  /// The module's variables, once the module is read: those declared, then those declared
  /// on the fly.
  const VariableNameList& variableList() {
    for (const VariablePair& pair : onTheFly_) variables_.add(pair.name, pair.sort);
    onTheFly_.clear();
    return variables_;
  }

 private:
  std::string moduleName_;
  NameList sorts_;
  VariableNameList variables_;
  std::vector<VariablePair> onTheFly_;
  std::unordered_set<std::string> seen_;  // name, NUL, sort: neither holds a NUL
  std::vector<VariablePair> equationPairs_;
  bool onLeftSide_ = false;
};

}  // namespace objcafe::translation
