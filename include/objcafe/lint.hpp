// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "objcafe/warning.hpp"

namespace objcafe {

/// The warnings for the module in `text`, in text order; `sourceName` appears in every
/// position. None when the module does not parse: its parse failure says more.
std::vector<Warning> lintModule(const std::string& sourceName, std::string_view text);

}  // namespace objcafe
