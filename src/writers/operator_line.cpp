// SPDX-License-Identifier: MIT
#include <stdexcept>
#include <string>

#include "writers/module_text.hpp"

namespace objcafe::writers {

void putOperator(TextBuffer& out, const OpD& op, std::string_view attributeOpen,
                 std::string_view attributeClose) {
  if (op.rank.empty()) {
    throw std::invalid_argument("operator \"" + op.name + "\" has an empty rank");
  }
  out.put("   op ");
  out.put(op.name);
  out.put(" : ");
  for (std::size_t i = 0; i + 1 < op.rank.size(); ++i) {
    if (i != 0) out.put(' ');
    out.put(op.rank[i]);
  }
  out.put(" -> ");
  out.put(op.rank.back());
  out.put(attributeOpen);
  for (std::size_t i = 0; i < op.strategy.size(); ++i) {
    if (i != 0) out.put(' ');
    out.put(op.strategy[i]);
  }
  out.put(attributeClose);
  out.put(" .\n");
  out.checkpoint();
}

}  // namespace objcafe::writers
