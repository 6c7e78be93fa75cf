// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "objcafe/model.hpp"

namespace objcafe {

// Variable resolution. A `Var` node is resolved already, so every operation here leaves it
// as it is: applying a pass a second time changes nothing.

/// Pass 1: appends the variables declared on the fly in left sides (leaves written name:Sort,
/// without repeats among themselves) to the variable list, and cuts every name of every left
/// side at its first ':'. Right sides are left as they are. Gives a new program; `program`
/// is left as it was.
OBJProgram fixCObjVars(const OBJProgram& program);

/// Pass 2: in both sides of every equation, turns each leaf named like a variable of the
/// module into a `Var`. Operators applied to arguments stay calls. Gives a new program.
OBJProgram fixVariables(const OBJProgram& program);

/// The on-the-fly declarations of all left sides, in order, repeats included.
std::vector<VariablePair> extract(const EquationList& equations);
/// As above, for equations held one by one.
std::vector<VariablePair> extract(const std::vector<EqD>& equations);

/// The on-the-fly declarations of one left side: each leaf whose name holds a ':' gives
/// (name before the first ':', name after it), depth first, left to right. The names of
/// applied operators are not examined.
std::vector<VariablePair> extractVars(const Term& term);

/// The term with the name of every call, leaf or not, cut at its first ':'.
Term removeVars(const Term& term);

/// The term with every leaf whose name is one of `names` turned into a `Var`.
Term fixT(const std::vector<std::string>& names, const Term& term);

}  // namespace objcafe
