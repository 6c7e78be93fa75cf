// SPDX-License-Identifier: MIT
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/term_store.hpp"
#include "normalise/variable_table.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {

Term fixT(const std::vector<std::string>& names, const Term& term) {
  const normalise::VariableNames variableNames(names.begin(), names.end());
  const TermStore& store = *term.store();
  const std::size_t begin = term.root();
  const std::size_t end = store.subtreeEnd(begin);
  normalise::VariableTable table(store, variableNames);
  const std::size_t first = table.findVariableLeaf(begin, end);
  if (first == end) return term;

  std::shared_ptr<TermStore> fixed = storeWithSymbolsOf(store);
  fixed->nodes.assign(store.nodes.begin() + static_cast<std::ptrdiff_t>(begin),
                      store.nodes.begin() + static_cast<std::ptrdiff_t>(end));
  table.markVariableLeaves(*fixed, first - begin, end - begin);
  return Term(std::move(fixed), 0);
}

}  // namespace objcafe
