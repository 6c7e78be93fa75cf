// SPDX-License-Identifier: MIT
#include <cstddef>
#include <string_view>
#include <vector>

#include "model/model_access.hpp"
#include "normalise/on_the_fly_pair.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

using detail::ModelAccess;

// Collects the variables that leaves such as X:Nat declare, as name and sort pairs in preorder,
// without changing a term. One scan over a subtree's contiguous nodes serves a single term and
// both forms of equation list, which differ in where the roots come from. Repeats stay in the
// result: X:Nat met twice gives two pairs.
void appendOnTheFly(const TermStore& store, std::size_t root, std::vector<VariablePair>& pairs) {
  const std::size_t end = store.subtreeEnd(root);
  for (std::size_t i = root; i < end; ++i) {
    const TermNode& node = store.nodes[i];
    if (node.isVar() || node.hasArguments()) continue;
    const std::string_view name = store.nameOf(node);
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos) pairs.push_back(normalise::onTheFlyPair(name, colon));
  }
}

}  // namespace

std::vector<VariablePair> extractVars(const Term& term) {
  std::vector<VariablePair> pairs;
  appendOnTheFly(ModelAccess::store(term), ModelAccess::root(term), pairs);
  return pairs;
}

std::vector<VariablePair> extract(const EquationList& equations) {
  const EquationStore& store = ModelAccess::store(equations);
  std::vector<VariablePair> pairs;
  for (std::size_t i = 0; i < store.roots.size(); ++i) {
    // Only left sides are scanned, so a declaration found just in a right side is not reported.
    appendOnTheFly(store.terms, store.roots[i].left, pairs);
  }
  return pairs;
}

std::vector<VariablePair> extract(const std::vector<EqD>& equations) {
  std::vector<VariablePair> pairs;
  for (const EqD& equation : equations) {
    appendOnTheFly(ModelAccess::store(equation.left), ModelAccess::root(equation.left), pairs);
  }
  return pairs;
}

}  // namespace objcafe
