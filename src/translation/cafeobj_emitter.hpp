// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "reader/module_sink.hpp"
#include "translation/spooled_text.hpp"
#include "translation/written_term.hpp"
#include "writers/module_text.hpp"
#include "writers/operator_line.hpp"

namespace objcafe::translation {

/// Writes a module's sort lines and operator lines as CafeOBJ, each kind into a text of its
/// own, straight from what the grammar reads.
class CafeOBJDeclarationEmitter : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  CafeOBJDeclarationEmitter(SpooledText& sorts, SpooledText& operators)
      : sorts_(sorts), operators_(operators) {}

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

 private:
  SpooledText& sorts_;
  SpooledText& operators_;
};

/// Writes a module's equation lines as CafeOBJ into a text of their own, straight from what
/// the grammar reads. A term is written as it stands without its layout; a left side's names
/// are cut at their first ':', which turns an on-the-fly declaration into its variable. A
/// variable and a constant are written alike, so no name needs resolving.
class CafeOBJEquationEmitter : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  explicit CafeOBJEquationEmitter(SpooledText& equations) : equations_(equations) {}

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
  // A term is written from its text, a run at a time, not name by name.
  void term(std::string_view text) {
    // A run may be a whole term nested millions deep: the buffer hands a long one on as it is.
    forEachWrittenRun(text, onLeftSide_, [this](std::string_view run) {
      out().put(run);
      out().checkpoint();
    });
  }

 private:
  writers::TextBuffer& out() { return equations_.text(); }

  SpooledText& equations_;
  std::uint64_t equationStart_ = 0;
  bool onLeftSide_ = false;
  bool inEquation_ = false;
};

}  // namespace objcafe::translation
