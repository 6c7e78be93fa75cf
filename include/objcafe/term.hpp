// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace objcafe {

struct TermStore;
namespace detail {
struct ModelAccess;
}

/// An immutable term tree: a variable, or an operator applied to argument terms.
///
/// A Term is a cheap handle into a shared, immutable store that holds whole trees in
/// preorder; copying a Term never copies the tree, and no operation on a Term (including
/// its destruction) recurses over the depth of the tree.
class Term {
 public:
  /// A variable, or an operator applied to zero or more arguments.
  enum class Kind : std::uint8_t { Var, Call };

  /// The constant `Call` named "" with no arguments; mainly useful as a placeholder.
  Term();

  Kind kind() const;
  /// Shorthands for kind().
  bool isVar() const { return kind() == Kind::Var; }
  bool isCall() const { return kind() == Kind::Call; }
  /// The variable name or the operator name.
  std::string_view name() const;
  /// The number of arguments; 0 for a variable and for a constant. Takes time proportional
  /// to the size of the subtree.
  std::size_t arity() const;
  /// The argument terms in order. Takes time proportional to the size of the subtree.
  std::vector<Term> arguments() const;
  /// The number of nodes of the tree.
  std::size_t nodeCount() const;

  /// Structural equality: same kinds, names and arguments, in the same shape.
  friend bool operator==(const Term& a, const Term& b);

 private:
  friend struct detail::ModelAccess;
  Term(std::shared_ptr<const TermStore> store, std::size_t root);

  std::shared_ptr<const TermStore> store_;
  std::size_t root_ = 0;
};

/// A variable term.
Term Var(std::string_view name);
/// An operator applied to its arguments; with no arguments a constant (or a name not yet
/// known to be a variable). Copies the argument trees: build deep trees with TermBuilder.
Term Call(std::string_view name, std::span<const Term> arguments = {});
/// As above, for arguments written in place: Call("f", {Var("X"), Call("0")}).
Term Call(std::string_view name, std::initializer_list<Term> arguments);

/// Builds one term in preorder, in time and stack proportional to nothing but its size.
///
///   TermBuilder b;  b.openCall("f"); b.addVar("X"); b.addCall("0"); b.closeCall();
///   Term t = std::move(b).build();   // f(X,0)
class TermBuilder {
 public:
  /// An empty builder. Move-only.
  TermBuilder();
  ~TermBuilder();
  TermBuilder(TermBuilder&&) noexcept;
  TermBuilder& operator=(TermBuilder&&) noexcept;

  /// Starts an operator application; the terms added until the matching closeCall()
  /// are its arguments.
  void openCall(std::string_view name);
  /// Ends the innermost open call.
  void closeCall();
  /// A variable.
  void addVar(std::string_view name);
  /// A constant: an operator with no arguments.
  void addCall(std::string_view name);
  /// A copy of a whole term.
  void addTerm(const Term& term);

  /// The finished term. Requires exactly one complete term and no open call.
  Term build() &&;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace objcafe
