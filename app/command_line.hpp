// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace objcafe::app {

/// The most files translated at once: -j beyond it counts as it. A job holds at most four
/// of the library's 512 slots for removal on a signal at once (its output's and, each for a
/// moment, those of its three parts), and a file beyond them would fail; more threads than
/// this gain nothing on any machine anyway.
inline constexpr unsigned kMostJobs = 128;

/// Which writer the translations go through.
enum class Language { CafeOBJ, OBJ };

/// What a command line asks for.
struct Options {
  std::vector<std::string> inputs;
  /// From -o; "-" is standard output.
  std::optional<std::string> output;
  Language language = Language::CafeOBJ;
  bool checkOnly = false;
  /// Read one module of the strict subset, not OBJ as people write it.
  bool strict = false;
  /// How many files are translated at once; 1 to kMostJobs.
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
