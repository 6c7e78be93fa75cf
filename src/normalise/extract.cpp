// SPDX-License-Identifier: MIT
#include <cstddef>
#include <memory>
#include <vector>

#include "model/term_store.hpp"
#include "normalise/colon_table.hpp"
#include "normalise/on_the_fly_pair.hpp"
#include "normalise/preorder.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

void appendOnTheFly(const TermStore& store, std::size_t root, normalise::ColonTable& colons,
                    std::vector<VariablePair>& pairs) {
  normalise::visitSubtree(store, root, [&](TermNode node) {
    if (node.arity == 0 && colons.isColonCall(node)) {
      pairs.push_back(normalise::onTheFlyPair(store.nameOf(node), colons.colonOf(node.symbol())));
    }
  });
}

}  // namespace

std::vector<VariablePair> extractVars(const Term& term) {
  normalise::ColonTable colons(*term.store());
  std::vector<VariablePair> pairs;
  appendOnTheFly(*term.store(), term.root(), colons, pairs);
  return pairs;
}

std::vector<VariablePair> extract(const EquationList& equations) {
  normalise::ColonTable colons(*equations.store());
  std::vector<VariablePair> pairs;
  for (const EquationList::Roots& roots : equations.roots()) {
    appendOnTheFly(*equations.store(), roots.left, colons, pairs);
  }
  return pairs;
}

std::vector<VariablePair> extract(const std::vector<EqD>& equations) {
  std::vector<VariablePair> pairs;
  // Equations taken from one list share a store: keep its table while they do.
  const TermStore* tableStore = nullptr;
  std::unique_ptr<normalise::ColonTable> colons;
  for (const EqD& equation : equations) {
    const TermStore& store = *equation.left.store();
    if (&store != tableStore) {
      colons = std::make_unique<normalise::ColonTable>(store);
      tableStore = &store;
    }
    appendOnTheFly(store, equation.left.root(), *colons, pairs);
  }
  return pairs;
}

}  // namespace objcafe
