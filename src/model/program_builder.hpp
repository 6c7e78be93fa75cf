// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/equation_store.hpp"
#include "model/operator_store.hpp"
#include "objcafe/model.hpp"
#include "objcafe/source_text.hpp"

namespace objcafe {

/// A module being made: the reader fills it, the variable passes rewrite its equations in
/// place, and freeze() makes the immutable OBJProgram of it once. It belongs to whoever
/// makes it and is never shown to users of the model.
///
/// The sides of the equations lie one after the other among the nodes, each with nodes of
/// its own: equation i's left side is the nodes [left, right) of its roots, its right side
/// those from `right` to sidesEnd(i). A pass can therefore scan a side, or all of them, as
/// a range.
class ProgramBuilder {
 public:
  /// An empty module whose names are pieces of `text`.
  explicit ProgramBuilder(const SourceText& text);
  /// A copy of `program` to be changed. Its equations get nodes of their own; its operators
  /// stay shared, since no pass changes them.
  explicit ProgramBuilder(const OBJProgram& program);

  ProgramBuilder(const ProgramBuilder&) = delete;
  ProgramBuilder& operator=(const ProgramBuilder&) = delete;
  ProgramBuilder(ProgramBuilder&&) noexcept = default;
  ProgramBuilder& operator=(ProgramBuilder&&) noexcept = default;
  ~ProgramBuilder() = default;

  // NOLINTBEGIN(misc-non-private-member-variables-in-classes): filled and read as they are
  std::string name;
  std::vector<std::string> sorts;
  std::vector<VariablePair> variables;
  // NOLINTEND(misc-non-private-member-variables-in-classes)

  /// The operators, to be added to; for a builder made from a text.
  OperatorStore& operators() { return *newOperators_; }
  TermStore& terms() { return equations_->terms; }
  ChunkedArray<EquationStore::Roots>& roots() { return equations_->roots; }
  /// One past the last node of equation `equation`'s right side.
  std::size_t sidesEnd(std::size_t equation) const;

  /// The module as an immutable value; the builder is spent.
  OBJProgram freeze() &&;

 private:
  std::shared_ptr<OperatorStore> newOperators_;
  OperatorList keptOperators_;
  std::unique_ptr<EquationStore> equations_;
};

}  // namespace objcafe
