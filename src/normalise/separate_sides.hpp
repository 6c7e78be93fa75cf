#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/term_store.hpp"
#include "objcafe/model.hpp"

namespace objcafe::normalise {

/// Equations in a store the caller may change, where no node belongs to more than one side.
struct SeparateSides {
  std::shared_ptr<TermStore> store;
  std::vector<EquationList::Roots> roots;
  /// One past the last node of each left side.
  std::vector<std::size_t> leftEnds;
};

/// The equations' own store when nothing else refers to it and its sides lie one after the
/// other, as the reader lays them out; otherwise a copy holding just the equations.
/// `leftEnds` gives one past the last node of each left side in the equations' store.
SeparateSides takeSeparateSides(EquationList equations, std::vector<std::size_t> leftEnds);

}  // namespace objcafe::normalise
