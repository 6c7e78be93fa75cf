// SPDX-License-Identifier: MIT
#include "writers/term_printer.hpp"

#include <algorithm>
#include <cstdint>

namespace objcafe::writers {

void putTerm(TextBuffer& out, const TermStore& store, std::size_t root) {
  std::uint64_t open = 0;
  for (std::size_t i = root;; ++i) {
    const TermNode& node = store.nodes[i];
    out.put(store.nameOf(node));
    if (node.hasArguments()) {
      out.put('(');
      ++open;
      continue;
    }
    out.checkpoint();
    // Closes beyond the term's own calls belong to a term around it.
    for (std::uint64_t closes = std::min<std::uint64_t>(node.closes(), open); closes != 0;
         --closes, --open) {
      out.put(')');
      out.checkpoint();
    }
    if (open == 0) return;
    out.put(',');
  }
}

}  // namespace objcafe::writers
