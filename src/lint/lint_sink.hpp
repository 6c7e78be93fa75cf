// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lint/kept_positions.hpp"
#include "reader/module_sink.hpp"
#include "support/chunked_array.hpp"
#include "support/name_list.hpp"

namespace objcafe::lint {

/// One warning before its position is known: the byte offset of its cause in the input.
struct Finding {
  std::uint64_t offset = 0;
  std::string message;
  friend bool operator==(const Finding&, const Finding&) = default;
};

/// Collects, while the grammar reads a module, what the CafeOBJ interpreter will refuse or
/// misread in its translation: a module name of the interpreter's own, an operator name
/// holding "_" (read as mixfix, so the prefix form written for it is rejected), a strategy
/// number outside -arity..arity, a byte of 128 or more in a name (the interpreter reads its
/// files as UTF-8, and no name can hold a valid sequence of it), a sort or an operator that
/// is used but not declared (or not with that many arguments), and text after the module's
/// end, which the translation leaves out.
///
/// The translation writes every declaration before the first equation, so a use is checked
/// against the declarations of the whole module: what is not declared where it is used waits
/// until the module's end. What the checks keep is the declared names and arities, and one
/// entry for each name that will be warned of.
class LintSink : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  LintSink() = default;
  /// Asks `positions` for the place of every offset a finding may come to stand at, as it
  /// is met: a use found undeclared only at the module's end is long passed by then.
  explicit LintSink(KeptPositions* positions) : positions_(positions) {}

  /// The text the names told of next lie in, and its offset in the input.
  void window(std::string_view text, std::uint64_t offset);

  void moduleName(std::string_view name);
  void sorts(std::span<const std::string_view> names);
  void variables(std::span<const std::string_view> names, std::string_view sort);
  void operatorDecl(const reader::OperatorView& op);
  void leaf(std::string_view name);
  void callStart(std::string_view name);
  void nextArgument();
  void callEnd(std::uint64_t arity);
  // An equation read again after an unfinished attempt (its names may have been cut short
  // at the end of a window) first takes back what that attempt found.
  void equationStart();
  void equationEnd();
  void moduleEnd();
  void textAfterEnd(std::uint64_t offset);

  /// The findings so far, in the order they were made; the uses that were not declared
  /// join them at the module's end.
  const std::vector<Finding>& findings() const { return findings_; }
  /// The findings, given up once the module is read.
  std::vector<Finding> takeFindings() {
    highByteFinding_ = SIZE_MAX;
    return std::move(findings_);
  }

 private:
  /// What is known of an operator or variable name, by its number: bit k says that it is
  /// declared with k arguments (k below kManyArguments), kDeclaredWithMany that it is
  /// declared with more (the numbers in manyArguments_), kVariable that it names a variable.
  /// Eight bytes and the name's characters a name: a module is mostly names.
  using NameInfo = std::uint64_t;
  static constexpr std::uint64_t kManyArguments = 62;
  static constexpr NameInfo kDeclaredWithMany = NameInfo{1} << kManyArguments;
  static constexpr NameInfo kVariable = NameInfo{1} << 63;
  struct SortInfo {
    bool declared = false;
    std::uint64_t firstUse = UINT64_MAX;  // where it was named first before declared
  };

  /// A call still open in the term being read, and the commas read of it. Calls nested in
  /// the same argument of the same operator share one entry, so that a term nested
  /// millions deep in one operator costs one; others cost one each, as the text of the
  /// element being read does.
  // The warnings' place for the calls between the outermost and innermost of an entry is
  // the outermost's.
  struct OpenCall {
    std::uint32_t name = 0;
    std::uint64_t outermost = 0;  // offset of the first call's name
    std::uint64_t innermost = 0;  // and of the last's
    std::uint64_t commas = 0;
    std::uint64_t repeat = 1;
  };

  std::uint64_t offsetOf(std::string_view view) const;
  /// `offset`, whose position is asked for.
  std::uint64_t placed(std::uint64_t offset) {
    if (positions_ != nullptr) positions_->keep(offset);
    return offset;
  }
  /// A name with a byte of 128 or more: the first is reported, the others counted.
  // Inline: most windows hold no such byte, and names are most of a module.
  void checkBytes(std::string_view name) {
    if (!windowIsAscii_) checkEachByte(name);
  }
  void checkEachByte(std::string_view name);
  /// The number of `name`, known from now on.
  std::uint32_t nameNumber(std::string_view name);
  bool declaredWith(std::uint32_t name, std::uint64_t arity) const;
  void useSort(std::string_view sort);
  void useOperator(std::uint32_t name, std::uint64_t arity, std::uint64_t offset);

  KeptPositions* positions_ = nullptr;
  std::string_view window_;
  std::uint64_t windowOffset_ = 0;
  // No byte of the window is 128 or more, so no name read from it needs looking at.
  bool windowIsAscii_ = false;
  std::vector<Finding> findings_;

  std::size_t highByteFinding_ = SIZE_MAX;  // the index of the first one's finding
  std::uint64_t otherHighBytes_ = 0;

  NumberedNames names_;
  ChunkedArray<NameInfo> nameInfo_;
  std::set<std::pair<std::uint32_t, std::uint64_t>> manyArguments_;
  /// The first place of each name and number of arguments it was used with where no
  /// declaration of that arity came before.
  std::map<std::pair<std::uint32_t, std::uint64_t>, std::uint64_t> uses_;
  NumberedNames sorts_;
  ChunkedArray<SortInfo> sortInfo_;
  std::vector<OpenCall> openCalls_;

  // What the equation being read added, for taking it back.
  bool inEquation_ = false;
  std::size_t findingsBeforeEquation_ = 0;
  std::uint64_t otherHighBytesBeforeEquation_ = 0;
  std::vector<std::uint32_t> sortUsesOfEquation_;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> operatorUsesOfEquation_;
};

}  // namespace objcafe::lint
