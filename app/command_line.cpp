// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#ifndef OBJCAFE_VERSION
#error "OBJCAFE_VERSION must be defined by the build"
#endif

namespace objcafe::app {
namespace {

// Turns argv into one of three results: the options to run with, a text to print, or a usage
// error. parseCommandLine lets getopt_long take the options one by one and returns at the first
// fault, or at --help or --version, without looking at the arguments behind it. Rules that concern
// several arguments together are checked after that loop. The helpers that word an error read
// getopt's globals optind and optopt, so they must run before the next getopt_long call changes
// them.
constexpr std::string_view kHelp =
    "Usage: objcafe [OPTION]... FILE...\n"
    "  or:  objcafe\n"
    "Translate OBJ files (modules, theories, views and commands) or CafeOBJ modules\n"
    "into CafeOBJ, each FILE into a file beside it: the name up to the first \".\" of\n"
    "its last component, followed by \".cafeobj\". Started without arguments, objcafe\n"
    "asks for one file name on standard input and reads the strict subset.\n"
    "\n"
    "  -o, --output=FILE   write the translation of the only FILE to FILE\n"
    "                      (- for standard output)\n"
    "      --to=LANGUAGE   write cafeobj (the default) or obj (NAME.obj beside the input)\n"
    "      --check         read the modules and resolve their variables; write nothing\n"
    "      --strict        read one module of the strict subset, as the dialogue does\n"
    "  -j, --jobs=N        translate N files at once (default: the number of hardware\n"
    "                      threads); at most 128, a larger N counts as 128\n"
    "  -w, --no-warnings   do not warn about what the CafeOBJ interpreter will refuse\n"
    "  -v, --verbose       print a line for each file written or checked\n"
    "      --help          print this help and exit\n"
    "      --version       print the version and exit\n"
    "\n"
    "A FILE of - is standard input; its translation goes to standard output unless -o\n"
    "says otherwise. Parse errors and warnings go to standard error as\n"
    "FILE:LINE:COLUMN: error: MESSAGE, with the source line and a caret under the column;\n"
    "a file that cannot be read or written as objcafe: FILE: REASON.\n"
    "\n"
    "Exit status: 0 when every file was translated (or checked), 1 when a module did not\n"
    "parse or a file could not be read or written, 2 for a usage error.\n";

constexpr std::string_view kTryHelp = "Try 'objcafe --help' for more information.\n";

// Starts at 256, above any character getopt_long returns, so these cannot collide with a short
// option, ':' or '?' in the switch. unknownOption relies on this too: an optopt of kTo or more
// must come from a long option.
enum LongOnly : int { kTo = 256, kCheck, kStrict, kHelpOption, kVersion };

// The order is bound to kLongOptions, which picks names by index: move one here and its option
// changes meaning. Each view covers a whole literal, so data() ends in the zero byte getopt_long
// needs.
constexpr std::array<std::string_view, 9> kLongNames = {
    "output", "to", "check", "strict", "jobs", "no-warnings", "verbose", "help", "version"};

/// A number of jobs of 1 or more; beyond kMostJobs, kMostJobs.
std::optional<unsigned> parseJobs(std::string_view text) {
  unsigned value = 0;
  // For an unsigned value from_chars takes digits only, no blank or sign, and leaves `end` at the
  // first character it cannot use: "4x" stops at the x and is refused below.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || text.empty() || text.front() == '-') return std::nullopt;
  // Tested after the check of `end`, which from_chars moves past all the digits even on overflow:
  // "99999999999" counts as kMostJobs, while "99999999999x" has already been refused.
  if (error == std::errc::result_out_of_range) return kMostJobs;
  if (error != std::errc() || value == 0) return std::nullopt;
  return std::min(value, kMostJobs);
}

/// The option getopt_long stopped at, as the user typed it: a long option up to its "=",
/// else the short option `shortOption`. Call only where getopt has passed the argument
/// that holds the option: after a long option, or a short one that ends its argument.
std::string typedOption(int argc, char** argv, int shortOption) {
  // optind is the next argument to read, so the option is in the one before it: for "objcafe -o",
  // argc and optind are 2 and argv[1] is "-o". The minimum keeps the index inside argv.
  const std::string_view argument = argv[std::min(optind, argc) - 1];
  if (argument.starts_with("--")) return std::string(argument.substr(0, argument.find('=')));
  return std::string{'-', static_cast<char>(shortOption)};
}

// Sorts what getopt_long rejected into four messages: unknown short option, argument given to an
// option that takes none, ambiguous abbreviation, unknown long option. 'w' and 'v' count as long
// because their short forms are valid and take no argument, so only --no-warnings=X or --verbose=X
// can bring them here.
std::string unknownOption(int argc, char** argv, int shortOption) {
  // optopt is 0 for a long option that names none or several, the option's value for one
  // given an argument it does not take, and the character of an unknown short option.
  const bool isLong =
      shortOption == 0 || shortOption >= kTo || shortOption == 'w' || shortOption == 'v';
  // Must return before typedOption is called: in "-xv" getopt has not yet passed the argument when
  // it rejects the x, so optind - 1 would point at a different one.
  if (!isLong) return "unknown option '-" + std::string(1, static_cast<char>(shortOption)) + "'";
  const std::string typed = typedOption(argc, argv, shortOption);
  if (shortOption != 0) return "option '" + typed + "' takes no argument";
  std::string matches;
  for (const std::string_view name : kLongNames) {
    // Skips the "--" and looks for names the typed text abbreviates: "--ver" collects
    // "'--verbose', '--version'".
    if (name.starts_with(std::string_view(typed).substr(2))) {
      matches += (matches.empty() ? "'--" : ", '--") + std::string(name) + "'";
    }
  }
  // A comma is written only from the second match on, and no name contains one, so finding it
  // means several matches.
  if (matches.find(',') != std::string::npos) {
    return "option '" + typed + "' is ambiguous: " + matches;
  }
  return "unknown option '" + typed + "'";
}

}  // namespace

UsageError usageError(const std::string& message) {
  return UsageError{"objcafe: " + message + "\n" + std::string(kTryHelp)};
}

CommandLine parseCommandLine(int argc, char** argv, unsigned defaultJobs) {
  static const std::array<option, 10> kLongOptions = {{
      {kLongNames[0].data(), required_argument, nullptr, 'o'},
      {kLongNames[1].data(), required_argument, nullptr, kTo},
      {kLongNames[2].data(), no_argument, nullptr, kCheck},
      {kLongNames[3].data(), no_argument, nullptr, kStrict},
      {kLongNames[4].data(), required_argument, nullptr, 'j'},
      {kLongNames[5].data(), no_argument, nullptr, 'w'},
      {kLongNames[6].data(), no_argument, nullptr, 'v'},
      {kLongNames[7].data(), no_argument, nullptr, kHelpOption},
      {kLongNames[8].data(), no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  }};
  Options options;
  // hardware_concurrency, which the caller passes, may give 0 when it cannot tell; that becomes 1,
  // and 256 becomes 128.
  options.jobs = std::clamp(defaultJobs, 1u, kMostJobs);
  // Messages are the program's own, so that they read the same everywhere; optind 0 makes
  // getopt start afresh, should it be called again.
  opterr = 0;
  optind = 0;
  for (;;) {
    // The leading ':' makes getopt return ':' for a missing argument, apart from the '?' for other
    // faults. The colons after o and j mark options that take an argument.
    const int option = getopt_long(argc, argv, ":o:j:wv", kLongOptions.data(), nullptr);
    if (option == -1) break;
    switch (option) {
      case 'o':
        // A repeated option overwrites the earlier value, so the last -o wins; --to and -j behave
        // alike.
        options.output = optarg;
        break;
      case kTo:
        if (std::string_view(optarg) == "cafeobj") {
          options.language = Language::CafeOBJ;
        } else if (std::string_view(optarg) == "obj") {
          options.language = Language::OBJ;
        } else {
          return usageError(
              "unknown language '" + std::string(optarg) + "' for --to: cafeobj or obj");
        }
        break;
      case kCheck:
        options.checkOnly = true;
        break;
      case kStrict:
        options.strict = true;
        break;
      case 'j':
        if (auto jobs = parseJobs(optarg)) {
          options.jobs = *jobs;
        } else {
          return usageError(
              "invalid number of jobs '" + std::string(optarg) + "': a whole number of 1 or more");
        }
        break;
      case 'w':
        options.warnings = false;
        break;
      case 'v':
        options.verbose = true;
        break;
      case kHelpOption:
        return Information{std::string(kHelp)};
      case kVersion:
        return Information{"objcafe " OBJCAFE_VERSION "\n"};
      case ':':
        return usageError("option '" + typedOption(argc, argv, optopt) + "' needs an argument");
      default:
        return usageError(unknownOption(argc, argv, optopt));
    }
  }
  // getopt_long moves the options it meets in front of the FILEs, so at the end the rest of argv
  // is the FILEs in their order: "a.obj -v b.obj" leaves a.obj and b.obj.
  options.inputs.assign(argv + optind, argv + argc);

  if (options.inputs.empty()) return usageError("no FILE given");
  if (options.output && options.inputs.size() != 1) {
    return usageError("-o names the output of a single FILE, but "
                      + std::to_string(options.inputs.size()) + " are given");
  }
  // Refuses "-o -" with --check as well, since any -o sets output.
  if (options.output && options.checkOnly)
    return usageError("--check writes nothing: -o does not go with it");
  if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1) {
    return usageError("standard input (-) can be read only once");
  }
  return options;
}

}  // namespace objcafe::app
