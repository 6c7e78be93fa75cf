// SPDX-License-Identifier: MIT
#include "writers/term_printer.hpp"

#include <algorithm>
#include <cstdint>

#include "writers/term_text.hpp"

namespace objcafe::writers {

void putTerm(TextBuffer& out, const TermStore& store, std::size_t root) {
  TermText text(out);
  std::uint64_t open = 0;
  for (std::size_t i = root;; ++i) {
    const TermNode& node = store.nodes[i];
    text.name(store.nameOf(node));
    if (node.hasArguments()) {
      text.openArguments();
      ++open;
      continue;
    }
    text.checkpoint();
    // Closes beyond the term's own calls belong to a term around it.
    for (std::uint64_t closes = std::min<std::uint64_t>(node.closes(), open); closes != 0;
         --closes, --open) {
      text.closeArguments();
      text.checkpoint();
    }
    if (open == 0) return;
    text.nextArgument();
  }
}

}  // namespace objcafe::writers
