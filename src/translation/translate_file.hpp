// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/input_file.hpp"
#include "objcafe/engine/failure.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/warning.hpp"
#include "objcafe/writers.hpp"
#include "support/text_buffer.hpp"

namespace objcafe::translation {

using Render = std::function<void(TextBuffer&)>;

/// Where a translation goes: `check` (may be empty) looks at the output before the input is
/// read, `write` gives it the text a render puts into a buffer, once the module has parsed.
struct Output {
  std::function<void()> check;
  std::function<void(const Render&)> write;
};

/// Translates the module (or, with InputMode::Full, the script) read from `file` into
/// `language`, for `output`.
std::optional<engine::ParseFailure> translate(
    io::InputFile& file, const Output& output, std::vector<Warning>* warnings,
    OutputLanguage language, const std::function<void()>& afterReading,
    InputMode mode = InputMode::Strict);

/// Translates the module `input` into `language`, for `output`.
std::optional<engine::ParseFailure> translate(
    const ModuleInput& input, const Output& output, std::vector<Warning>* warnings,
    OutputLanguage language, const std::function<void()>& afterReading,
    std::atomic<std::uint64_t>* bytesRead = nullptr, InputMode mode = InputMode::Strict);

/// The output that replaces the file `outputName`, refusing the input file itself.
Output fileOutput(const ModuleInput& input, const std::string& outputName);

/// translateFile, calling `afterReading` once the module is read, before the file is
/// checked for a change: where tests change the file during the run.
std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName, std::vector<Warning>* warnings,
    const std::function<void()>& afterReading, std::atomic<std::uint64_t>* bytesRead = nullptr);

}  // namespace objcafe::translation
