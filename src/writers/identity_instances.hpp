// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "model/module_catalogue.hpp"
#include "objcafe/script.hpp"
#include "support/text_buffer.hpp"
#include "writers/script_cafeobj.hpp"

namespace objcafe::writers {

/// After the conditional equation `item`, on its line: its instances with the variables
/// that may stand for an identity of the operators on its left side replaced by that
/// identity. OBJ applies such an equation where a variable matches an identity; CafeOBJ does
/// not. Each instance is the equation itself, so nothing changes what the equation means.
/// Too many instances are left out, with a note.
void putIdentityInstances(TextBuffer& out, const ItemView& item,
                          const model::ModuleCatalogue& known, std::vector<ScriptNote>& notes);

}  // namespace objcafe::writers
