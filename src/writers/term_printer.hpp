// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "model/term_store.hpp"
#include "support/text_buffer.hpp"

namespace objcafe::writers {

/// Renders the term at `root` in prefix form, f(a,g(b)), in one pass over its nodes: each
/// leaf says how many calls it closes, so depth costs nothing.
void putTerm(TextBuffer& out, const TermStore& store, std::size_t root);

}  // namespace objcafe::writers
