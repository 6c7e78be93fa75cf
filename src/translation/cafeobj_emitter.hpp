// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "reader/module_sink.hpp"
#include "translation/on_the_fly_name.hpp"
#include "translation/spooled_text.hpp"
#include "writers/module_text.hpp"
#include "writers/operator_line.hpp"

namespace objcafe::translation {

/// Writes a module's sort lines, operator lines and equation lines as CafeOBJ, each kind
/// into a text of its own, straight from what the grammar reads. A left side's names are cut at
/// their first ':', which turns an on-the-fly declaration into its variable. A variable and a
/// constant are written alike, so no name needs resolving.
class CafeOBJEmitter : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  CafeOBJEmitter(SpooledText& sorts, SpooledText& operators, SpooledText& equations)
      : sorts_(sorts), operators_(operators), equations_(equations) {}

  void sorts(std::span<const std::string_view> names) {
    for (std::string_view name : names) writers::putCSort(sorts_.text(), name);
  }

  void operatorDecl(const reader::OperatorView& op) {
    const std::size_t arguments = op.arguments.size();
    writers::putOperatorLine(
        operators_.text(), op.name, arguments + 1,
        [&](std::size_t i) { return i < arguments ? op.arguments[i] : op.result; },
        op.strategy.size(), [&](std::size_t i) { return op.strategy[i]; },
        writers::kCafeOBJStrategyOpen, writers::kCafeOBJStrategyClose);
  }

  // An equation told of again is being read again from its start, over a longer window:
  // what was written of it goes.
  void equationStart() {
    if (inEquation_) {
      equations_.cutBack(equationStart_);
    } else {
      equationStart_ = equations_.size();
    }
    inEquation_ = true;
    onLeftSide_ = true;
    out().put("   eq ");
  }
  void equalsSign() {
    onLeftSide_ = false;
    out().put(" = ");
  }
  void equationEnd() {
    inEquation_ = false;
    out().put(" .\n");
    out().checkpoint();
  }
  void leaf(std::string_view name) { putName(name); }
  void callStart(std::string_view name) {
    putName(name);
    out().put('(');
  }
  void nextArgument() { out().put(','); }
  void callEnd(std::uint64_t /*arity*/) { out().put(')'); }

 private:
  writers::TextBuffer& out() { return equations_.text(); }

  void putName(std::string_view name) {
    out().put(onLeftSide_ ? name.substr(0, colonIn(name)) : name);
    out().checkpoint();  // a term may be longer than a block
  }

  SpooledText& sorts_;
  SpooledText& operators_;
  SpooledText& equations_;
  std::uint64_t equationStart_ = 0;
  bool onLeftSide_ = false;
  bool inEquation_ = false;
};

}  // namespace objcafe::translation
