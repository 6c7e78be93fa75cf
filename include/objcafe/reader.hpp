// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "objcafe/engine/failure.hpp"
#include "objcafe/model.hpp"
#include "objcafe/source_text.hpp"

namespace objcafe {

/// Why a module did not parse: the position and the expectations (objcafe/engine/failure.hpp).
using engine::ParseFailure;

/// Reads one module, in OBJ or CafeOBJ syntax, from `text`; `sourceName` appears in every
/// failure position. Gives the normalised model (both variable passes applied) or the
/// parse failure. Text after the module's end is ignored. The model keeps `text` alive
/// and refers to it instead of copying names.
std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, SourceText text);
/// As above, copying `text`.
std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, std::string_view text);

/// Reads the module in the named file. On a parse failure writes "parse error at ", the
/// rendered failure and a line feed to standard output and returns errorProgram().
/// Throws IoError when the file cannot be read.
OBJProgram parseOBJ(const std::string& fileName);

}  // namespace objcafe
