// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/term_store.hpp"
#include "writers/text_buffer.hpp"

namespace objcafe::writers {

/// Renders terms in prefix form, f(a,g(b)), with one pass over the preorder nodes: no
/// recursion, so depth costs nothing but the list of open calls. Reusable, to keep that
/// list's memory from one term to the next.
class TermPrinter {
 public:
  void print(TextBuffer& out, const TermStore& store, std::size_t root);

 private:
  std::vector<std::uint32_t> argumentsToCome_;  // one entry per open call
};

}  // namespace objcafe::writers
