// SPDX-License-Identifier: MIT
#include <cstddef>
#include <iterator>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "normalise/module_passes.hpp"
#include "normalise/on_the_fly_pair.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace normalise {

// Turns on-the-fly declarations in left sides into entries of the module's variable list: a leaf
// X:Nat adds the pair X, Nat once and is itself renamed X. The pass edits in place the builder
// that fixCObjVars makes from the program and then freezes. Cut leaves are not marked as variables
// here.
void cutOnTheFlyDeclarations(ProgramBuilder& module) {
  TermStore& terms = module.terms();
  const ChunkedArray<EquationStore::Roots>& roots = module.roots();
  // A pair is a function of the leaf's whole name, so repeats are caught by name.
  std::unordered_set<std::string_view> seen;
  std::vector<VariablePair> found;
  for (std::size_t equation = 0; equation < roots.size(); ++equation) {
    for (std::size_t i = roots[equation].left; i < roots[equation].right; ++i) {
      TermNode& node = terms.nodes[i];
      if (node.isVar()) continue;
      const std::string_view name = terms.nameOf(node);
      const std::size_t colon = name.find(':');
      if (colon == std::string_view::npos) continue;
      // X:Nat and X:Int differ as whole names, so both pairs are kept.
      if (!node.hasArguments() && seen.insert(name).second) {
        found.push_back(onTheFlyPair(name, colon));
      }
      // Only the node's reference shrinks; the text stays, so the views in `seen` remain valid.
      node.name = node.name.prefix(colon);
    }
  }
  module.variables.insert(module.variables.end(), std::make_move_iterator(found.begin()),
                          std::make_move_iterator(found.end()));
}

}  // namespace normalise

OBJProgram fixCObjVars(const OBJProgram& program) {
  ProgramBuilder module(program);
  normalise::cutOnTheFlyDeclarations(module);
  return std::move(module).freeze();
}

}  // namespace objcafe
