// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "objcafe/engine/failure.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::translation {

/// translateFile, calling `afterPass` with the number of each pass over the input as it
/// ends (1 for the first, which reads; 2 and maybe 3 for those that write), before the
/// file is checked for a change: where tests change the file between passes.
std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName, std::vector<Warning>* warnings,
    const std::function<void(int)>& afterPass);

}  // namespace objcafe::translation
