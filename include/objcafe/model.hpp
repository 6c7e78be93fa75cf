// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objcafe/term.hpp"

namespace objcafe {

/// One declared variable: its name and its sort name. Pairs are equal when both names are.
struct VariablePair {
  std::string name;
  std::string sort;
  friend bool operator==(const VariablePair&, const VariablePair&) = default;
};

/// One operator declaration.
struct OpD {
  /// The operator name as written.
  std::string name;
  /// Always false from the readers; no stage of the translation reads it.
  bool constructor = false;
  /// The argument sorts followed by the result sort; never empty in a model the readers build.
  std::vector<std::string> rank;
  /// The evaluation strategy, in written order; empty when none was written.
  std::vector<std::int32_t> strategy;
};

/// One equation: left term = right term.
struct EqD {
  Term left;
  Term right;
};

namespace detail {

/// Iterates a list whose elements are made on access, in order.
template <class List, class Value>
class MadeOnAccess {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Value;

  MadeOnAccess() = default;
  MadeOnAccess(const List* list, std::size_t index) : list_(list), index_(index) {}
  Value operator*() const { return (*list_)[index_]; }
  MadeOnAccess& operator++() {
    ++index_;
    return *this;
  }
  MadeOnAccess operator++(int) {
    auto old = *this;
    ++index_;
    return old;
  }
  friend bool operator==(const MadeOnAccess& a, const MadeOnAccess& b) {
    return a.index_ == b.index_;
  }

 private:
  const List* list_ = nullptr;
  std::size_t index_ = 0;
};

}  // namespace detail

struct OperatorStore;
struct EquationStore;

/// The operator declarations of a module, in order, held together in one shared, immutable
/// store. Copying the list shares the store; elements are produced as OpD values on access.
class OperatorList {
 public:
  /// No operators.
  OperatorList();
  /// Copies the operators into one new store.
  OperatorList(const std::vector<OpD>& operators);  // NOLINT(google-explicit-constructor)
  OperatorList(std::initializer_list<OpD> operators);

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  /// The operator at `index`, as a value of its own.
  OpD operator[](std::size_t index) const;

  using const_iterator = detail::MadeOnAccess<OperatorList, OpD>;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  friend struct detail::ModelAccess;
  explicit OperatorList(std::shared_ptr<const OperatorStore> store);

  std::shared_ptr<const OperatorStore> store_;
};

/// The equations of a module, in order, held together in one shared, immutable store.
/// Copying the list shares the store; elements are produced as EqD values on access.
class EquationList {
 public:
  /// No equations.
  EquationList();
  /// Copies the terms of the equations into one new store.
  explicit EquationList(const std::vector<EqD>& equations);

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  /// The equation at `index`, as a value sharing the store.
  EqD operator[](std::size_t index) const;

  using const_iterator = detail::MadeOnAccess<EquationList, EqD>;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  friend struct detail::ModelAccess;
  explicit EquationList(std::shared_ptr<const EquationStore> store);

  std::shared_ptr<const EquationStore> store_;
};

/// One specification module: its name and its declarations, each kind in text order.
struct OBJProgram {
  std::string name;
  std::vector<std::string> sorts;
  OperatorList operators;
  std::vector<VariablePair> variables;
  EquationList equations;
};

// Short constructor functions for the model's records, fields in declaration order.

/// An operator declaration.
OpD Op(std::string name, bool constructor, std::vector<std::string> rank,
       std::vector<std::int32_t> strategy);
/// An equation.
EqD Eq(Term left, Term right);
/// A module; the equations are copied into one new store.
OBJProgram Obj(std::string name, std::vector<std::string> sorts, OperatorList operators,
               std::vector<VariablePair> variables, const std::vector<EqD>& equations);
/// A module whose equations share the given list's store.
OBJProgram Obj(std::string name, std::vector<std::string> sorts, OperatorList operators,
               std::vector<VariablePair> variables, EquationList equations);

/// The program the module reader returns after a parse failure: named "error", all lists empty.
OBJProgram errorProgram();
/// True for the program errorProgram() returns (decided by the name alone).
bool isErrorProgram(const OBJProgram& program);

}  // namespace objcafe
