// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "objcafe/model.hpp"
#include "translation/element_tally.hpp"
#include "translation/name_list.hpp"

namespace objcafe::translation {

/// The first pass over a module: what its translation needs before the equations. The
/// module name, the sorts and the variables (those declared, then those declared on the
/// fly in left sides, name:Sort, each pair once), and whether an operator follows an
/// equation, which decides whether one more pass can write the rest in order.
class DeclarationCollector : public TallyingSink {
 public:
  static constexpr bool wantsArity = false;

  void moduleName(std::string_view name) { countModuleName(name); }
  void sorts(std::span<const std::string_view> names) {
    countSorts(names);
    for (std::string_view name : names) sorts_.add(name);
  }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    countVariables(names);
    for (std::string_view name : names) variables_.add(name, sort);
  }
  void operatorDecl(const reader::OperatorView& /*op*/) {
    countOperator();
    if (tally().equations > 0) operatorAfterEquation_ = true;
  }

  void equationStart() {
    countEquationStart();
    onLeftSide_ = true;
    equationPairs_.clear();
  }
  void equalsSign() { onLeftSide_ = false; }
  void equationEnd() {
    countEquationEnd();
    for (const VariablePair& pair : equationPairs_) {
      if (seen_.insert(pair.name + '\0' + pair.sort).second) onTheFly_.push_back(pair);
    }
  }
  void leaf(std::string_view name) {
    countTermName();
    if (!onLeftSide_) return;
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return;
    equationPairs_.push_back(
        {std::string(name.substr(0, colon)), std::string(name.substr(colon + 1))});
  }
  void callStart(std::string_view /*name*/) { countTermName(); }

  const NameList& sortList() const { return sorts_; }
  /// The module's variables, once the module is read: those declared, then those declared
  /// on the fly.
  const VariableNameList& variableList() {
    for (const VariablePair& pair : onTheFly_) variables_.add(pair.name, pair.sort);
    onTheFly_.clear();
    return variables_;
  }
  bool operatorAfterEquation() const { return operatorAfterEquation_; }

 private:
  NameList sorts_;
  VariableNameList variables_;
  std::vector<VariablePair> onTheFly_;
  std::unordered_set<std::string> seen_;  // name, NUL, sort: neither holds a NUL
  std::vector<VariablePair> equationPairs_;
  bool onLeftSide_ = false;
  bool operatorAfterEquation_ = false;
};

}  // namespace objcafe::translation
