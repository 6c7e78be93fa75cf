// SPDX-License-Identifier: MIT
#include "model/program_builder.hpp"

#include <utility>

#include "model/model_access.hpp"

namespace objcafe {

// Starts a module either empty over a text or as a copy of a finished program, and turns it into
// an immutable value at the end. Names are offsets, so each store is given the text they index
// together with the owner that keeps it alive. Only a builder made from a text has a new operator
// store, and freezing tells the two kinds apart by that.
ProgramBuilder::ProgramBuilder(const SourceText& text)
    : newOperators_(std::make_shared<OperatorStore>()),
      equations_(std::make_unique<EquationStore>()) {
  newOperators_->owner = text.owner;
  newOperators_->text = text.bytes;
  equations_->terms.owner = text.owner;
  equations_->terms.text = text.bytes;
}

ProgramBuilder::ProgramBuilder(const OBJProgram& program)
    : name(program.name),
      sorts(program.sorts),
      variables(program.variables),
      keptOperators_(program.operators),
      equations_(std::make_unique<EquationStore>()) {
  const EquationStore& from = detail::ModelAccess::store(program.equations);
  TermStore& to = equations_->terms;
  to.owner = from.terms.owner;
  to.text = from.terms.text;
  auto asItIs = [](TermNode&) {};
  // Each root is taken just before its side is appended, which keeps the sides contiguous: sides
  // of 3 and 2 nodes give left 0 and right 3, and the next equation starts at 5. Names need no
  // change, as both stores share one text.
  for (std::size_t i = 0; i < from.roots.size(); ++i) {
    const std::size_t left = to.nodes.size();
    appendSubtree(from.terms, from.roots[i].left, to.nodes, asItIs);
    const std::size_t right = to.nodes.size();
    appendSubtree(from.terms, from.roots[i].right, to.nodes, asItIs);
    equations_->roots.append({left, right});
  }
}

std::size_t ProgramBuilder::sidesEnd(std::size_t equation) const {
  return equation + 1 < equations_->roots.size()
             ? equations_->roots[equation + 1].left
             : equations_->terms.nodes.size();
}

OBJProgram ProgramBuilder::freeze() && {
  OperatorList operators =
      newOperators_ ? detail::ModelAccess::operators(std::move(newOperators_)) : keptOperators_;
  return OBJProgram{std::move(name), std::move(sorts), std::move(operators), std::move(variables),
                    detail::ModelAccess::equations(std::move(equations_))};
}

}  // namespace objcafe
