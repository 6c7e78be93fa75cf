// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "objcafe/warning.hpp"

namespace objcafe::app {

/// What one FILE of the command line gave, to be printed in command-line order.
struct JobReport {
  /// For standard error first: the warnings of a translation or check that succeeded, whose
  /// reports are made as they are printed (tens of thousands of them are never held whole).
  std::vector<Warning> warnings;
  /// For standard error next, as one block: the parse error, a failure report.
  std::string errors;
  /// For standard output: the success line, with --verbose.
  std::string success;
  /// A parse error or an input/output failure.
  bool failed = false;
};

/// The file the translation of `input` goes to; none for standard output, or with --check.
std::optional<std::string> outputFileFor(const Options& options, const std::string& input);

/// Whether the translation of `input` goes to standard output; such a job writes there while
/// it runs, and so runs on the thread that prints.
bool writesToStandardOutput(const Options& options, const std::string& input);

/// Translates or checks one FILE as the options say: "-" is standard input. Adds the bytes
/// it reads of FILE to `bytesRead` as it goes, when given. Never throws: failures are in the
/// report.
JobReport runFileJob(const Options& options, const std::string& input,
                     std::atomic<std::uint64_t>* bytesRead = nullptr);

}  // namespace objcafe::app
