// SPDX-License-Identifier: MIT
#include <span>
#include <stdexcept>
#include <string>

#include "writers/module_text.hpp"

namespace objcafe::writers {

void putOperator(TextBuffer& out, const OpD& op, std::string_view attributeOpen,
                 std::string_view attributeClose) {
  if (op.rank.empty()) {
    throw std::invalid_argument("operator \"" + op.name + "\" has an empty rank");
  }
  const std::span<const std::string> rank(op.rank);
  putOperatorLine(out, op.name, rank.first(rank.size() - 1), rank.back(), op.strategy,
                  attributeOpen, attributeClose);
}

}  // namespace objcafe::writers
