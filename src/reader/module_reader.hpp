// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>

#include "objcafe/model.hpp"
#include "objcafe/reader.hpp"

namespace objcafe::reader {

/// The module as the grammar reads it, before the variable passes. A big module is read
/// in two parts at once, where the machine has a second thread for it.
std::variant<OBJProgram, ParseFailure> readRawModule(std::string sourceName,
                                                     const SourceText& text);

/// The same, with the later part read on another thread from offset `laterPartFrom` (if
/// not zero): whatever that offset, the result is the same.
std::variant<OBJProgram, ParseFailure> readRawModule(std::string sourceName, const SourceText& text,
                                                     std::size_t laterPartFrom);

}  // namespace objcafe::reader
