// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "objcafe/model.hpp"
#include "translation/element_tally.hpp"
#include "translation/name_list.hpp"
#include "writers/module_text.hpp"
#include "writers/operator_line.hpp"
#include "writers/text_buffer.hpp"
#include "writers/variable_lines.hpp"

namespace objcafe::translation {

/// A later pass over a module: writes its operator lines, its equation lines or both, as
/// CafeOBJ, straight from what the grammar reads. A left side's names are cut at their
/// first ':', which turns an on-the-fly declaration into its variable. A variable and a
/// constant are written alike, so no name needs resolving.
class CafeOBJEmitter : public TallyingSink {
 public:
  static constexpr bool wantsArity = false;

  struct Parts {
    bool operators = false;
    bool equations = false;
    /// Written once, before the first equation line, or at the end of the module.
    const VariableNameList* variables = nullptr;
  };

  CafeOBJEmitter(writers::TextBuffer& out, Parts parts) : out_(out), parts_(parts) {}

  void moduleName(std::string_view name) { countModuleName(name); }
  void sorts(std::span<const std::string_view> names) { countSorts(names); }
  void variables(std::span<const std::string_view> names, std::string_view /*sort*/) {
    countVariables(names);
  }
  void operatorDecl(const reader::OperatorView& op) {
    countOperator();
    if (parts_.operators) {
      const std::size_t arguments = op.arguments.size();
      writers::putOperatorLine(
          out_, op.name, arguments + 1,
          [&](std::size_t i) { return i < arguments ? op.arguments[i] : op.result; },
          op.strategy.size(), [&](std::size_t i) { return op.strategy[i]; },
          writers::kCafeOBJStrategyOpen, writers::kCafeOBJStrategyClose);
    }
  }

  // The pass reads every element once (its window always holds the longest element the
  // first pass met), so equation lines go straight out. An equation told of again means the
  // file is not what the first pass read: the pass then fails.
  void equationStart() {
    countEquationStart();
    if (inEquation_) retold_ = true;
    inEquation_ = true;
    if (!parts_.equations) return;
    writeVariables();
    onLeftSide_ = true;
    out_.put("   eq ");
  }
  void equalsSign() {
    if (!parts_.equations) return;
    onLeftSide_ = false;
    out_.put(" = ");
  }
  void equationEnd() {
    countEquationEnd();
    inEquation_ = false;
    if (!parts_.equations) return;
    out_.put(" .\n");
    out_.checkpoint();
  }
  void leaf(std::string_view name) {
    countTermName();
    if (parts_.equations) putName(name);
  }
  void callStart(std::string_view name) {
    countTermName();
    if (!parts_.equations) return;
    putName(name);
    out_.put('(');
  }
  void nextArgument() {
    if (parts_.equations) out_.put(',');
  }
  void callEnd(std::uint64_t /*arity*/) {
    if (parts_.equations) out_.put(')');
  }

  /// Whether an equation was told of twice.
  bool retold() const { return retold_; }

  void moduleEnd() { writeVariables(); }

 private:
  void writeVariables() {
    if (parts_.variables == nullptr) return;
    writers::putVariableLines(out_, *parts_.variables);
    parts_.variables = nullptr;
  }

  void putName(std::string_view name) {
    out_.put(onLeftSide_ ? name.substr(0, name.find(':')) : name);
    out_.checkpoint();  // a term may be longer than a block
  }

  writers::TextBuffer& out_;
  Parts parts_;
  bool onLeftSide_ = false;
  bool inEquation_ = false;
  bool retold_ = false;
};

}  // namespace objcafe::translation
