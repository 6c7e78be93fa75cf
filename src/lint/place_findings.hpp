// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint/lint_sink.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::lint {

/// The warnings of `findings`, ordered by offset (findings at one offset keep their order),
/// each at the line and column its offset has in `text`, counted as the parse failures count
/// them. Reads the text once, up to the last offset.
std::vector<Warning> placeFindings(const std::string& sourceName, std::string_view text,
                                   std::vector<Finding> findings);

}  // namespace objcafe::lint
