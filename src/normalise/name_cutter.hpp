// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/term_store.hpp"
#include "normalise/colon_table.hpp"

namespace objcafe::normalise {

/// Cuts names at their first ':' inside a store it may change. A cut name is a prefix of
/// the original text, so it is a shorter view of it; each symbol is cut once, and equal cut
/// texts share one symbol.
class NameCutter {
 public:
  /// `colons` describes the symbols of `store` (or of a store it has the symbols of).
  NameCutter(TermStore& store, ColonTable& colons);

  /// Cuts the names of the calls among the nodes [begin, end).
  void cutRange(std::size_t begin, std::size_t end);
  /// Cuts the names of the calls in the subtree at `root`, showing `uncut` each call with
  /// a name to cut as it was before.
  template <class Uncut>
  void cutSubtree(std::size_t root, Uncut uncut) {
    TermNode* nodes = store_.nodes.data();
    for (std::size_t i = root, pending = 1; pending != 0; ++i) {
      const TermNode node = nodes[i];
      pending = pending - 1 + node.arity;
      if (!colons_.isColonCall(node)) continue;
      uncut(node);
      nodes[i].symbolAndKind = cutSymbol(node.symbol());
    }
  }

 private:
  std::uint32_t cutSymbol(std::uint32_t symbol);

  TermStore& store_;
  ColonTable& colons_;
  std::vector<std::uint32_t> cutOf_;
};

}  // namespace objcafe::normalise
