// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "reader/module_sink.hpp"
#include "translation/declaration_collector.hpp"
#include "translation/spooled_text.hpp"
#include "writers/equation_line.hpp"
#include "writers/module_text.hpp"
#include "writers/operator_line.hpp"
#include "writers/term_text.hpp"

namespace objcafe::translation {

/// Writes a module's sorts and operator lines in either language, each kind into a text of
/// its own, straight from what the grammar reads: CafeOBJ's sort lines, or the names of OBJ's
/// one sort line (putSortName), whose keyword waits for their count.
class DeclarationEmitter : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  DeclarationEmitter(OutputLanguage language, SpooledText& sorts, SpooledText& operators)
      : language_(language), sorts_(sorts), operators_(operators) {}

  void sorts(std::span<const std::string_view> names) {
    for (std::string_view name : names) {
      if (language_ == OutputLanguage::CafeOBJ) {
        writers::putCSort(sorts_.text(), name);
      } else {
        writers::putSortName(sorts_.text(), name);
      }
    }
    sortCount_ += names.size();
  }

  void operatorDecl(const reader::OperatorView& op) {
    const std::size_t arguments = op.arguments.size();
    writers::putOperatorLine(
        operators_.text(), op.name, arguments + 1,
        [&](std::size_t i) { return i < arguments ? op.arguments[i] : op.result; },
        op.strategy.size(), [&](std::size_t i) { return op.strategy[i]; },
        writers::strategyOpen(language_), writers::strategyClose(language_));
  }

  std::uint64_t sortCount() const { return sortCount_; }

 private:
  OutputLanguage language_;
  SpooledText& sorts_;
  SpooledText& operators_;
  std::uint64_t sortCount_ = 0;
};

/// Writes a module's equation lines, the same in both languages, into a text of their own,
/// straight from what the grammar reads: each term from its text (TermText::putSource). A
/// variable and a constant are written alike, so no name needs resolving; the variables a
/// left side declares on the fly, which its writing cuts to their names, go to `variables`.
class EquationEmitter : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  EquationEmitter(SpooledText& equations, DeclarationCollector& variables)
      : equations_(equations), variables_(variables) {}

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
    writers::putEquationStart(out());
  }
  void equalsSign() {
    onLeftSide_ = false;
    writers::putEqualsSign(out());
  }
  void equationEnd() {
    inEquation_ = false;
    writers::putEquationEnd(out());
  }
  // A term is written from its text, a run at a time, not name by name.
  void term(std::string_view text) {
    writers::TermText(out()).putSource(
        text, onLeftSide_,
        [this](std::string_view name, std::string_view sort) { variables_.onTheFly(name, sort); });
  }

 private:
  TextBuffer& out() { return equations_.text(); }

  SpooledText& equations_;
  DeclarationCollector& variables_;
  std::uint64_t equationStart_ = 0;
  bool onLeftSide_ = false;
  bool inEquation_ = false;
};

}  // namespace objcafe::translation
