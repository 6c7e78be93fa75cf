// SPDX-License-Identifier: MIT
#include <cstddef>
#include <memory>

#include "model/term_store.hpp"
#include "normalise/colon_table.hpp"
#include "normalise/name_cutter.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {

Term removeVars(const Term& term) {
  const TermStore& store = *term.store();
  const std::size_t begin = term.root();
  const std::size_t end = store.subtreeEnd(begin);
  normalise::ColonTable colons(store);
  std::size_t first = begin;
  while (first < end && !colons.isColonCall(store.nodes[first])) ++first;
  if (first == end) return term;

  std::shared_ptr<TermStore> cut = storeWithSymbolsOf(store);
  cut->nodes.assign(store.nodes.begin() + static_cast<std::ptrdiff_t>(begin),
                    store.nodes.begin() + static_cast<std::ptrdiff_t>(end));
  normalise::NameCutter cutter(*cut, colons);
  cutter.cutRange(first - begin, end - begin);
  return Term(std::move(cut), 0);
}

}  // namespace objcafe
