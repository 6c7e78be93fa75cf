#include <memory>
#include <utility>
#include <vector>

#include "model/term_store.hpp"
#include "normalise/variable_table.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {

OBJProgram fixVariables(OBJProgram program) {
  if (program.variables.empty()) return program;
  normalise::VariableNames names;
  names.reserve(program.variables.size());
  for (const VariablePair& variable : program.variables) names.insert(variable.name);

  std::shared_ptr<const TermStore> store = program.equations.store();
  normalise::VariableTable table(*store, names);
  // Whatever the roots, a leaf named like a variable becomes one, so one scan over all nodes
  // does, with no tree walk, what a walk over every side would do.
  const std::size_t count = store->nodes.size();
  const std::size_t first = table.findVariableLeaf(0, count);
  if (first == count) return program;

  std::vector<EquationList::Roots> roots = program.equations.roots();
  program.equations = EquationList();  // so that `store` counts the callers' references only
  std::shared_ptr<TermStore> marked;
  if (store.use_count() == 1) {
    // Nobody else can observe the store, and it was built as a mutable TermStore.
    marked = std::const_pointer_cast<TermStore>(store);
  } else {
    marked = storeWithSymbolsOf(*store);
    marked->nodes = store->nodes;
  }
  table.markVariableLeaves(*marked, first, count);
  program.equations = EquationList(std::move(marked), std::move(roots));
  return program;
}

}  // namespace objcafe
