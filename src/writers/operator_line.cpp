// SPDX-License-Identifier: MIT
#include "writers/operator_line.hpp"

#include <cstdint>
#include <string_view>

#include "writers/module_text.hpp"

namespace objcafe::writers {

// Hands one operator to the line template shared with operator lists: the lambdas read its rank
// and strategy by index, and an empty rank throws before either runs.
void putOperator(TextBuffer& out, const OpD& op, std::string_view attributeOpen,
                 std::string_view attributeClose) {
  putOperatorLine(
      out, op.name, op.rank.size(), [&](std::size_t i) -> std::string_view { return op.rank[i]; },
      op.strategy.size(), [&](std::size_t i) { return op.strategy[i]; }, attributeOpen,
      attributeClose);
}

}  // namespace objcafe::writers
