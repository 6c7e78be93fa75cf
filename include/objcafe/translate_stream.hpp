// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "objcafe/engine/failure.hpp"
#include "objcafe/input_mode.hpp"
#include "objcafe/warning.hpp"

namespace objcafe {

/// What translating a module gives besides its text.
struct Translation {
  /// Why the module did not parse; nothing was written then.
  std::optional<engine::ParseFailure> failure;
  /// What the CafeOBJ interpreter will refuse or misread in the translation, in text order
  /// (objcafe/lint.hpp); none when the module did not parse.
  std::vector<Warning> warnings;

  bool ok() const { return !failure; }
};

/// Reads one module, in OBJ or CafeOBJ syntax, from `in` to its end and writes its CafeOBJ
/// translation to `out`, the text strCafeOBJ gives for the model readModule gives, then
/// flushes `out`. `sourceName` appears in every position. The module is read once, over a
/// window, so memory follows the longest declaration, not the module's size, and it is
/// checked in the same reading. Throws IoError when `in` or `out` fails (named `sourceName`
/// and "out"), and when a temporary file for the translation's parts cannot be written.
/// With `mode` InputMode::Full the stream is read as OBJ is written (objcafe/script.hpp);
/// the names its «in» commands give are relative to the current directory.
Translation translate(std::istream& in, std::ostream& out,
                      const std::string& sourceName = "<stream>",
                      InputMode mode = InputMode::Strict);

}  // namespace objcafe
