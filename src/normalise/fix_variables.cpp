// SPDX-License-Identifier: MIT
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "model/term_store.hpp"
#include "normalise/variable_table.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

/// Marks the variable leaves among the nodes [begin, end).
void markVariableLeaves(normalise::VariableTable& table, TermStore& store, std::size_t begin,
                        std::size_t end) {
  table.markVariableLeaves(store, begin, end);
}

}  // namespace

OBJProgram fixVariables(OBJProgram program) {
  if (program.variables.empty()) return program;
  normalise::VariableNames names;
  names.reserve(program.variables.size());
  for (const VariablePair& variable : program.variables) names.insert(variable.name);

  const TermStore& store = *program.equations.store();
  normalise::VariableTable table(store, names);
  // Whatever the roots, a leaf named like a variable becomes one, so one scan over all nodes
  // does, with no tree walk, what a walk over every side would do.
  const std::size_t count = store.nodes.size();
  const std::size_t first = table.findVariableLeaf(0, count);
  if (first == count) return program;

  if (program.equations.store().use_count() == 1) {
    // The list's own reference is the only one: nobody else can observe a change.
    // Every store is made as a mutable TermStore; only the handles are const.
    markVariableLeaves(table, const_cast<TermStore&>(store), first, count);
  } else {
    std::shared_ptr<TermStore> marked = storeWithSymbolsOf(store);
    marked->nodes = store.nodes;
    markVariableLeaves(table, *marked, first, count);
    program.equations = EquationList(std::move(marked), program.equations.roots());
  }
  return program;
}

}  // namespace objcafe
