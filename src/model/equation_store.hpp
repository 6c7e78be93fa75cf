// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "model/term_store.hpp"
#include "support/chunked_array.hpp"

namespace objcafe {

/// The equations of a module: the roots of their two sides among the nodes of one store.
struct EquationStore {
  struct Roots {
    std::uint64_t left;
    std::uint64_t right;
  };

  TermStore terms;
  ChunkedArray<Roots> roots;
};

}  // namespace objcafe
