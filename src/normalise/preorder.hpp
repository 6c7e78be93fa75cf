// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "model/term_store.hpp"

namespace objcafe::normalise {

/// Calls visit(node) for each node of the subtree at `root`, in preorder, and gives
/// the index just past the subtree. A loop over the nodes: depth costs nothing.
template <class Visit>
std::size_t visitSubtree(const TermStore& store, std::size_t root, Visit&& visit) {
  const TermNode* nodes = store.nodes.data();
  std::size_t pending = 1;
  std::size_t i = root;
  while (pending != 0) {
    const TermNode node = nodes[i];
    visit(node);
    pending = pending - 1 + node.arity;
    ++i;
  }
  return i;
}

}  // namespace objcafe::normalise
