// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader/module_sink.hpp"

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
/// number outside -arity..arity, and a byte of 128 or more in a name (the interpreter reads
/// its files as UTF-8, and no name can hold a valid sequence of it).
class LintSink : public reader::ModuleSink {
 public:
  static constexpr bool wantsArity = false;

  /// The text the names told of next lie in, and its offset in the input.
  void window(std::string_view text, std::uint64_t offset);

  void moduleName(std::string_view name);
  void sorts(std::span<const std::string_view> names);
  void variables(std::span<const std::string_view> names, std::string_view sort);
  void operatorDecl(const reader::OperatorView& op);
  void leaf(std::string_view name) { checkBytes(name); }
  void callStart(std::string_view name) { checkBytes(name); }
  // An equation read again after an unfinished attempt (its names may have been cut short
  // at the end of a window) first takes back what that attempt found.
  void equationStart();
  void equationEnd();

  /// The findings so far, in the order they were made (text order).
  const std::vector<Finding>& findings() const { return findings_; }

 private:
  std::uint64_t offsetOf(std::string_view view) const;
  /// A name with a byte of 128 or more is reported once, at its first occurrence.
  // Inline: most windows hold no such byte, and names are most of a module.
  void checkBytes(std::string_view name) {
    if (!windowIsAscii_) checkEachByte(name);
  }
  void checkEachByte(std::string_view name);

  std::string_view window_;
  std::uint64_t windowOffset_ = 0;
  // No byte of the window is 128 or more, so no name read from it needs looking at.
  bool windowIsAscii_ = false;
  std::set<std::string, std::less<>> reportedNames_;
  std::vector<Finding> findings_;
  std::size_t findingsBeforeEquation_ = 0;    // of the equation being read
  std::vector<std::string> namesOfEquation_;  // reported since the equation started
  bool inEquation_ = false;
};

}  // namespace objcafe::lint
