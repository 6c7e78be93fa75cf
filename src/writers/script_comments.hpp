// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "support/text_buffer.hpp"

namespace objcafe::writers {

/// A comment of OBJ between statements, as CafeOBJ writes it: its markers «**», «--»,
/// «**>», «-->» stand before a blank («***> x» is «**> x», «***x» is «** x»), and a «***(»
/// comment, which runs to the ")" that closes its "(", is «#| ... |#».
void putComment(TextBuffer& out, std::string_view comment);

/// A comment where CafeOBJ takes no line comment (in a statement, a view, a module
/// expression): «#| text |#» in its place.
void putInlineComment(TextBuffer& out, std::string_view comment);

/// Text inside CafeOBJ's «#| |#», which do not nest: a «|#» in it would end it early.
void putInBlock(TextBuffer& out, std::string_view text);

}  // namespace objcafe::writers
