// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>

#include "objcafe/model.hpp"
#include "objcafe/reader.hpp"

namespace objcafe::reader {

/// The module as the grammar reads it, before the variable passes.
std::variant<OBJProgram, ParseFailure> readRawModule(std::string sourceName,
                                                     const SourceText& text);

}  // namespace objcafe::reader
