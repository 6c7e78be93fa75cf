// SPDX-License-Identifier: MIT
#include <cstddef>
#include <string_view>

#include "model/model_access.hpp"
#include "writers/module_text.hpp"
#include "writers/operator_line.hpp"

namespace objcafe::writers {

// Writes a list's operators straight from its store, where each operator's rank and strategy are
// stretches given by a begin and an end. An empty rank throws with the lines before it already
// put.
void putOperators(TextBuffer& out, const OperatorList& operators, std::string_view attributeOpen,
                  std::string_view attributeClose) {
  const OperatorStore& store = detail::ModelAccess::store(operators);
  for (std::size_t op = 0; op < store.size(); ++op) {
    const std::size_t rank = store.rankBegin(op);
    const std::size_t strategy = store.strategyBegin(op);
    // The template counts from 0, so the lambdas add the stretch's start: for a rank from 5 to 8,
    // the result sort is rankSort(7).
    putOperatorLine(
        out, store.name(op), store.rankEnd(op) - rank,
        [&](std::size_t i) { return store.rankSort(rank + i); }, store.strategyEnd(op) - strategy,
        [&](std::size_t i) { return store.strategies[strategy + i]; }, attributeOpen,
        attributeClose);
  }
}

}  // namespace objcafe::writers
