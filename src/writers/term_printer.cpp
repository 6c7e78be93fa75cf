// SPDX-License-Identifier: MIT
#include "writers/term_printer.hpp"

#include <string_view>

namespace objcafe::writers {

void TermPrinter::print(TextBuffer& out, const TermStore& store, std::size_t root) {
  const TermNode* nodes = store.nodes.data();
  const std::string_view* names = store.names.data();
  argumentsToCome_.clear();
  std::size_t i = root;
  for (;;) {
    const TermNode node = nodes[i++];
    out.put(names[node.symbol()]);
    if (node.arity != 0) {
      out.put('(');
      argumentsToCome_.push_back(node.arity);
      continue;
    }
    out.checkpoint();
    // A leaf completes its parent when it was the last argument, and so on upwards.
    for (;;) {
      if (argumentsToCome_.empty()) return;
      if (--argumentsToCome_.back() != 0) {
        out.put(',');
        break;
      }
      out.put(')');
      argumentsToCome_.pop_back();
    }
  }
}

}  // namespace objcafe::writers
