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

#include "reader/module_sink.hpp"
#include "support/index_table.hpp"
#include "support/name_list.hpp"
#include "support/text_buffer.hpp"
#include "writers/variable_lines.hpp"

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
    const std::uint32_t number = sorts_.numberOf(sort);
    for (std::string_view name : names) declared_.add(name, number);
  }

  // An equation read again from its start starts afresh.
  void equationStart() {
    pairs_.clear();
    pairTexts_.clear();
  }
  /// A variable the equation being read declares on the fly, name:Sort; kept once the
  /// equation is read whole.
  void onTheFly(std::string_view name, std::string_view sort) {
    pairs_.push_back({pairTexts_.size(), name.size(), sort.size()});
    pairTexts_.append(name);
    pairTexts_.append(sort);
  }
  void equationEnd() {
    // The same few pairs come again and again: they are found in their own small table by
    // their texts, and only a new one looks for its sort's number. A pair's name and sort
    // lie side by side, hashed as one text with where the name ends.
    const std::string_view texts = pairTexts_;
    for (const auto& [at, nameSize, sortSize] : pairs_) {
      const std::string_view name = texts.substr(at, nameSize);
      const std::string_view sort = texts.substr(at + nameSize, sortSize);
      const auto fresh = static_cast<std::uint32_t>(onTheFly_.size());
      if (fresh == UINT32_MAX) throw std::length_error("too many variables in one module");
      const std::uint64_t hash =
          std::hash<std::string_view>{}(texts.substr(at, nameSize + sortSize)) + nameSize;
      const std::uint32_t found = seen_.findOrInsert(hash, fresh, [&](std::uint32_t i) {
        return onTheFly_.names[i] == name && sorts_[onTheFly_.sorts[i]] == sort;
      });
      if (found == fresh) onTheFly_.add(name, sorts_.numberOf(sort));
    }
  }

  const std::string& moduleName() const { return moduleName_; }
  /// The module's variable lines, once the module is read: of the variables declared,
  /// then of those declared on the fly.
  void putVariableLines(TextBuffer& out) const {
    struct AllVariables {
      const DeclarationCollector& of;
      std::size_t size() const { return of.declared_.size() + of.onTheFly_.size(); }
      std::string_view name(std::size_t i) const {
        const std::size_t declared = of.declared_.size();
        return i < declared ? of.declared_.names[i] : of.onTheFly_.names[i - declared];
      }
      std::uint32_t sortNumber(std::size_t i) const {
        const std::size_t declared = of.declared_.size();
        return i < declared ? of.declared_.sorts[i] : of.onTheFly_.sorts[i - declared];
      }
      std::string_view sortName(std::uint32_t number) const { return of.sorts_[number]; }
    };
    writers::putNumberedVariableLines(out, AllVariables{*this}, sorts_.size());
  }

 private:
  std::string moduleName_;
  NumberedNames sorts_;  // of the variables
  VariableList declared_;
  VariableList onTheFly_;  // each pair once
  IndexTable seen_;        // of onTheFly_, by name and sort
  // Of the equation being read, copied: the text a view points into may not outlive the
  // call that gives it.
  struct PairInText {
    std::size_t at;
    std::size_t nameSize;
    std::size_t sortSize;
  };
  std::vector<PairInText> pairs_;
  std::string pairTexts_;
};

}  // namespace objcafe::translation
