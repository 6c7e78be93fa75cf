// SPDX-License-Identifier: MIT
#pragma once

#include "model/term_store.hpp"
#include "objcafe/model.hpp"

namespace objcafe::normalise {

/// Makes `equations` writable, with no node belonging to more than one side: in place when
/// nothing else refers to their store and the sides lie one after the other, as the reader
/// lays them out; otherwise `equations` becomes a copy holding just the equations. Gives
/// the store that may now be changed.
TermStore& separateSides(EquationList& equations);

}  // namespace objcafe::normalise
