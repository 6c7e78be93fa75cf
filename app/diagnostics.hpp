// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "objcafe/engine/failure.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::app {

/// A parse failure as compilers report errors: "FILE:LINE:COLUMN: error: " and the failure's
/// unexpected and expecting lines joined with "; ", then, given the text of its line, that
/// line and a caret line. FILE is the failure's source name.
std::string renderParseError(const engine::ParseFailure& failure,
                             std::optional<std::string_view> sourceLine);

/// A warning in the same form, with "warning:".
std::string renderWarning(const Warning& warning, std::optional<std::string_view> sourceLine);

/// `line` with its tabs turned into blanks up to the next column 8k+1, and below it a line
/// with "^" at column `column`, as parse failures count columns. Each ends in a line feed.
std::string renderCaret(std::string_view line, std::int64_t column);

}  // namespace objcafe::app
