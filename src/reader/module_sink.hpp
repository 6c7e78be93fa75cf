// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace objcafe::reader {

/// One operator declaration as the grammar read it. Valid during the call only.
struct OperatorView {
  std::string_view name;
  std::span<const std::string_view> arguments;
  std::string_view result;
  std::span<const std::int32_t> strategy;
  /// The strategy numbers as written, one per number, for positions.
  std::span<const std::string_view> strategyTexts;
};

/// What the module grammar reports while it reads, in text order. The grammar builds
/// nothing itself: the same rules feed the model builder, the file translation and the
/// checks on a module, each a sink of its own.
///
/// Every view a sink receives points into the text being read; `window` tells where that
/// text lies in the whole input, so that a sink can turn a view into an offset. A sink
/// declares the events it cares about and inherits the others from this class, which
/// ignores them. Events of a read that ends in a failure are followed by nothing.
struct ModuleSink {
  /// Whether callEnd must tell the arity; a sink that ignores it says false, and terms
  /// then cost no memory per open call.
  static constexpr bool wantsArity = true;

  /// The text the following views point into starts at byte `offset` of the input.
  void window(std::string_view /*text*/, std::uint64_t /*offset*/) {}

  void moduleName(std::string_view /*name*/) {}
  /// The names of one sort declaration.
  void sorts(std::span<const std::string_view> /*names*/) {}
  /// The names of one variable declaration, all of sort `sort`.
  void variables(std::span<const std::string_view> /*names*/, std::string_view /*sort*/) {}
  void operatorDecl(const OperatorView& /*op*/) {}

  /// An equation: its left term, equalsSign, its right term, equationEnd.
  void equationStart() {}
  void equalsSign() {}
  void equationEnd() {}

  // A term in preorder: a name alone, or a name with "(", its arguments separated by
  // nextArgument at each ",", and callEnd at its ")".
  void leaf(std::string_view /*name*/) {}
  void callStart(std::string_view /*name*/) {}
  void nextArgument() {}
  /// `arity` is 0 for a sink that does not want it.
  void callEnd(std::uint64_t /*arity*/) {}
  /// After the events of a whole term: its text, from its first name to its end. A sink
  /// that writes terms as they stand copies them from here, a run at a time.
  void term(std::string_view /*text*/) {}

  /// The module's end keyword was read; the module is complete.
  void moduleEnd() {}
  /// After moduleEnd, where the first byte other than layout after the end lies, when there
  /// is one within kLookAfterEnd bytes of the end (element_reader.hpp).
  void textAfterEnd(std::uint64_t /*offset*/) {}
};

}  // namespace objcafe::reader
