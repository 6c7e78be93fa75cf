// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "objcafe/engine/failure.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::app {

/// A parse failure as compilers report errors: "FILE:LINE:COLUMN: error: " and the failure's
/// unexpected and expecting lines joined with "; ", then the source line and a caret line.
/// FILE is the failure's source name; `text` is the module text, for the source line (none
/// is shown when it is empty).
std::string renderParseError(const engine::ParseFailure& failure, std::string_view text);

/// A warning in the same form, with "warning:".
std::string renderWarning(const Warning& warning, std::string_view text);

/// Line `line` of `text` (counted as parse failures count them, a carriage return ending a
/// line as a line feed does) with its tabs turned into blanks up to the next column 8k+1,
/// and below it a line with "^" at column `column`. Each line ends in a line feed.
std::string renderSourceLine(std::string_view text, std::int64_t line, std::int64_t column);

}  // namespace objcafe::app
