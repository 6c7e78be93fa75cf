// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint/kept_positions.hpp"
#include "lint/lint_sink.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::lint {

/// The warnings of `findings`, ordered by offset (findings at one offset keep their order),
/// each at the line and column its offset has in `text`, counted as the parse failures count
/// them, with the bytes around it that a report shows. Reads the text once.
std::vector<Warning> placeFindings(const std::string& sourceName, std::string_view text,
                                   std::vector<Finding> findings);

/// The same, at the positions and with the bytes kept of their offsets as the input was read.
/// The findings' messages move into the warnings.
std::vector<Warning> placeFindings(KeptPositions& positions, std::vector<Finding> findings);

}  // namespace objcafe::lint
