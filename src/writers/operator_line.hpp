// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/text_buffer.hpp"

namespace objcafe::writers {

/// One operator line, "   op NAME : ARGS -> RESULT" open STRATEGY close " .\n", whatever
/// holds the operator: sortAt(i) is the i-th of the `rankSize` sorts of its rank, numberAt(i)
/// the i-th of the `strategySize` numbers of its strategy. The attribute's open and close
/// differ between the languages. Throws std::invalid_argument for an empty rank.
template <class SortAt, class NumberAt>
void putOperatorLine(TextBuffer& out, std::string_view name, std::size_t rankSize, SortAt sortAt,
                     std::size_t strategySize, NumberAt numberAt, std::string_view attributeOpen,
                     std::string_view attributeClose) {
  if (rankSize == 0) {
    throw std::invalid_argument("operator \"" + std::string(name) + "\" has an empty rank");
  }
  out.put("   op ");
  out.put(name);
  out.put(" : ");
  for (std::size_t i = 0; i + 1 < rankSize; ++i) {
    if (i != 0) out.put(' ');
    out.put(sortAt(i));
  }
  out.put(" -> ");
  out.put(sortAt(rankSize - 1));
  out.put(attributeOpen);
  for (std::size_t i = 0; i < strategySize; ++i) {
    if (i != 0) out.put(' ');
    out.put(numberAt(i));
  }
  out.put(attributeClose);
  out.put(" .\n");
  out.checkpoint();
}

}  // namespace objcafe::writers
