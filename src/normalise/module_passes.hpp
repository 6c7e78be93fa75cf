// SPDX-License-Identifier: MIT
#pragma once

#include "model/program_builder.hpp"

namespace objcafe::normalise {

// The two variable passes on a module being made, in place: what fixCObjVars and
// fixVariables do to a program, without building a new one.

/// Appends the variables declared on the fly in left sides to the variable list and cuts
/// every name of every left side at its first ':'.
void cutOnTheFlyDeclarations(ProgramBuilder& module);

/// Turns each leaf named like a variable of the module into a variable.
void markVariables(ProgramBuilder& module);

}  // namespace objcafe::normalise
