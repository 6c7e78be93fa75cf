// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "reader/module_sink.hpp"

namespace objcafe::translation {

/// How much of each kind a reading of a module told of. Two readings of an unchanged file
/// tell of the same; a file rewritten between them very likely does not.
struct ElementTally {
  std::string moduleName;
  std::uint64_t sortNames = 0;
  std::uint64_t variableNames = 0;
  std::uint64_t operators = 0;
  std::uint64_t equations = 0;
  std::uint64_t termNames = 0;

  friend bool operator==(const ElementTally&, const ElementTally&) = default;
};

/// A sink that keeps the tally of what it hears of. The sinks of the translation passes
/// build on it, calling count* from their own events.
class TallyingSink : public reader::ModuleSink {
 public:
  const ElementTally& tally() const { return tally_; }

 protected:
  void countModuleName(std::string_view name) { tally_.moduleName = name; }
  void countSorts(std::span<const std::string_view> names) { tally_.sortNames += names.size(); }
  void countVariables(std::span<const std::string_view> names) {
    tally_.variableNames += names.size();
  }
  void countOperator() { ++tally_.operators; }
  /// The names of an equation count once it is whole: one read again after an unfinished
  /// attempt counts once.
  void countEquationStart() { equationNames_ = 0; }
  void countTermName() { ++equationNames_; }
  void countEquationEnd() {
    ++tally_.equations;
    tally_.termNames += equationNames_;
  }

 private:
  ElementTally tally_;
  std::uint64_t equationNames_ = 0;
};

}  // namespace objcafe::translation
