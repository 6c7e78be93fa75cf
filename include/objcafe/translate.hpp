// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objcafe/engine/failure.hpp"
#include "objcafe/warning.hpp"

namespace objcafe {

/// Translates the module in the file `inputName` into CafeOBJ text in the file `outputName`,
/// exactly as strCafeOBJ renders the model readModule gives. Gives the parse failure when
/// the module does not parse; nothing is written then. Throws IoError when a file cannot be
/// read or written, when `outputName` designates the input file, and when the input changes
/// while it is read; an existing output file is left as it was in every such case.
///
/// The module is read once, over a window of the file, so memory follows its longest
/// declaration and its variables, not its size; its sort, operator and equation lines wait
/// in files that no name leads to, beside the output (or in the system's directory for
/// temporary files where the output is a device or its directory takes no file), until the
/// module has parsed. A pipe or a device is read into memory whole. Given `warnings`, fills
/// it with what the CafeOBJ interpreter will refuse or misread in the translation
/// (objcafe/lint.hpp), found in the same reading. Given `bytesRead`, adds to it the bytes
/// read of the input as the reading goes on, for another thread to show progress; a report
/// that reads some again counts them again.
std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName,
    std::vector<Warning>* warnings = nullptr, std::atomic<std::uint64_t>* bytesRead = nullptr);

/// Reads the module in the file `inputName` and resolves its variables, writing nothing.
/// Gives the parse failure when the module does not parse, and the warnings in `warnings`
/// when it is given, and counts the bytes read in `bytesRead` as translateFile does. Throws
/// IoError.
std::optional<engine::ParseFailure> checkFile(const std::string& inputName,
                                              std::vector<Warning>* warnings = nullptr,
                                              std::atomic<std::uint64_t>* bytesRead = nullptr);

}  // namespace objcafe
