// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

 private:
  /// What is known of an operator or variable name. One lookup per name read: most of a
  /// module is names.
  struct Name {
    bool variable = false;
    std::uint64_t arities = 0;            // bit k: declared with k arguments, k < 64
    std::set<std::uint64_t> moreArities;  // and with 64 or more
    /// The first place of each number of arguments it was used with where no declaration
    /// of that arity came before.
    std::map<std::uint64_t, std::uint64_t> uses;

    bool declaredWith(std::uint64_t arity) const {
      return arity < 64 ? (arities >> arity & 1) != 0 : moreArities.contains(arity);
    }
  };
  struct Sort {
    bool declared = false;
    std::uint64_t firstUse = UINT64_MAX;  // where it was named first before declared
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  template <class Info>
  using NameTable = std::unordered_map<std::string, Info, NameHash, std::equal_to<>>;

  /// A call still open in the term being read, and the commas read of it. Calls nested in
  /// the same argument of the same operator share one entry, so that a term nested
  /// millions deep in one operator costs one; others cost one each, as the text of the
  /// element being read does.
  // The warnings' place for the calls between the outermost and innermost of an entry is
  // the outermost's.
  struct OpenCall {
    NameTable<Name>::value_type* name = nullptr;
    std::uint64_t outermost = 0;  // offset of the first call's name
    std::uint64_t innermost = 0;  // and of the last's
    std::uint64_t commas = 0;
    std::uint64_t repeat = 1;
  };

  std::uint64_t offsetOf(std::string_view view) const;
  /// A name with a byte of 128 or more: the first is reported, the others counted.
  // Inline: most windows hold no such byte, and names are most of a module.
  void checkBytes(std::string_view name) {
    if (!windowIsAscii_) checkEachByte(name);
  }
  void checkEachByte(std::string_view name);
  NameTable<Name>::value_type& nameEntry(std::string_view name);
  void useSort(std::string_view sort);
  void useOperator(NameTable<Name>::value_type& name, std::uint64_t arity, std::uint64_t offset);

  std::string_view window_;
  std::uint64_t windowOffset_ = 0;
  // No byte of the window is 128 or more, so no name read from it needs looking at.
  bool windowIsAscii_ = false;
  std::vector<Finding> findings_;

  std::size_t highByteFinding_ = SIZE_MAX;  // the index of the first one's finding
  std::uint64_t otherHighBytes_ = 0;

  NameTable<Name> names_;
  NameTable<Sort> sorts_;
  std::vector<OpenCall> openCalls_;

  // What the equation being read added, for taking it back.
  bool inEquation_ = false;
  std::size_t findingsBeforeEquation_ = 0;
  std::uint64_t otherHighBytesBeforeEquation_ = 0;
  std::vector<Sort*> sortUsesOfEquation_;
  std::vector<std::pair<Name*, std::uint64_t>> operatorUsesOfEquation_;
};

}  // namespace objcafe::lint
