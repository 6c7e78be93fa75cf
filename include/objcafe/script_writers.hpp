// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "objcafe/script.hpp"
#include "objcafe/warning.hpp"

namespace objcafe {

/// The CafeOBJ translation of `script`, as translateFile writes it in InputMode::Full; given
/// `warnings`, fills it with what the translation left to the user, in text order. The files
/// the script reads in with «in» are not read: what they define is not known here.
std::string strCafeOBJ(const Script& script, std::vector<Warning>* warnings = nullptr);

/// `script` written back as OBJ: the text it was read from.
std::string strOBJ(const Script& script);

}  // namespace objcafe
