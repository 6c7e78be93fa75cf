// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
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

/// The equations of a module, kept together in one shared, immutable term store.
/// Copying the list shares the store; elements are produced as EqD values on access.
class EquationList {
 public:
  /// Left and right root of one equation inside the store.
  struct Roots {
    std::size_t left;
    std::size_t right;
  };

  /// No equations.
  EquationList();
  /// Copies the terms of the equations into one new store.
  explicit EquationList(const std::vector<EqD>& equations);
  /// Equations whose roots all lie in `store`.
  EquationList(std::shared_ptr<const TermStore> store, std::vector<Roots> roots);

  /// The number of equations.
  std::size_t size() const { return roots_.size(); }
  bool empty() const { return roots_.empty(); }
  /// The equation at `index`, as a value sharing the store.
  EqD operator[](std::size_t index) const;

  /// Iterates the equations in order, producing EqD values.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = EqD;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = EqD;
    const_iterator() = default;
    const_iterator(const EquationList* list, std::size_t index) : list_(list), index_(index) {}
    EqD operator*() const { return (*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      auto old = *this;
      ++index_;
      return old;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.index_ == b.index_;
    }

   private:
    const EquationList* list_ = nullptr;
    std::size_t index_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, roots_.size()}; }

  // The store and the roots, for the library's own passes and writers.
  const std::shared_ptr<const TermStore>& store() const { return store_; }
  const std::vector<Roots>& roots() const { return roots_; }

 private:
  std::shared_ptr<const TermStore> store_;
  std::vector<Roots> roots_;
};

/// One specification module: its name and its declarations, each kind in text order.
struct OBJProgram {
  std::string name;
  std::vector<std::string> sorts;
  std::vector<OpD> operators;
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
OBJProgram Obj(std::string name, std::vector<std::string> sorts, std::vector<OpD> operators,
               std::vector<VariablePair> variables, const std::vector<EqD>& equations);
/// A module whose equations share the given list's store.
OBJProgram Obj(std::string name, std::vector<std::string> sorts, std::vector<OpD> operators,
               std::vector<VariablePair> variables, EquationList equations);

/// The program the module reader returns after a parse failure: named "error", all lists empty.
OBJProgram errorProgram();
/// True for the program errorProgram() returns (decided by the name alone).
bool isErrorProgram(const OBJProgram& program);

}  // namespace objcafe
