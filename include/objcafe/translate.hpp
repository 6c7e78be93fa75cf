// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "objcafe/engine/failure.hpp"

namespace objcafe {

/// Translates the module in the file `inputName` into CafeOBJ text in the file `outputName`,
/// exactly as strCafeOBJ renders the model readModule gives. Gives the parse failure when
/// the module does not parse; nothing is written then. Throws IoError when a file cannot be
/// read or written, when `outputName` designates the input file, and when the input changes
/// while it is read; an existing output file is left as it was in every such case.
std::optional<engine::ParseFailure> translateFile(const std::string& inputName,
                                                  const std::string& outputName);

/// Reads the module in the file `inputName` and resolves its variables, writing nothing.
/// Gives the parse failure when the module does not parse. Throws IoError.
std::optional<engine::ParseFailure> checkFile(const std::string& inputName);

}  // namespace objcafe
