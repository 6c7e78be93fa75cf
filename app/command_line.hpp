// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace objcafe::app {

/// Which writer the translations go through.
enum class Language { CafeOBJ, OBJ };

/// What a command line asks for.
struct Options {
  std::vector<std::string> inputs;
  /// From -o; "-" is standard output.
  std::optional<std::string> output;
  Language language = Language::CafeOBJ;
  bool checkOnly = false;
  /// How many files are translated at once; at least 1.
  unsigned jobs = 1;
  bool warnings = true;
  bool verbose = false;
};

/// --help or --version: print this text on standard output and succeed.
struct Information {
  std::string text;
};

/// A command line that cannot be followed: the message for standard error (ending in a line
/// feed), and exit status 2.
struct UsageError {
  std::string message;
};

/// The usage error saying `message`, with the pointer to --help.
UsageError usageError(const std::string& message);

using CommandLine = std::variant<Options, Information, UsageError>;

/// Reads the arguments with getopt_long. `defaultJobs` stands for -j when none is given.
CommandLine parseCommandLine(int argc, char** argv, unsigned defaultJobs);

}  // namespace objcafe::app
