// SPDX-License-Identifier: MIT
#pragma once

#include "support/text_buffer.hpp"

namespace objcafe::writers {

// The line of an equation, "   eq LEFT = RIGHT .\n", the same in both languages, written a
// part at a time around its two terms (TermText), so that a reader can write each side as
// it reads it.

inline void putEquationStart(TextBuffer& out) {
  out.put("   eq ");
}
inline void putEqualsSign(TextBuffer& out) {
  out.put(" = ");
}
inline void putEquationEnd(TextBuffer& out) {
  out.put(" .\n");
  out.checkpoint();
}

}  // namespace objcafe::writers
