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

constexpr std::string_view kHelp =
    "Usage: objcafe [OPTION]... FILE...\n"
    "  or:  objcafe\n"
    "Translate OBJ or CafeOBJ modules into CafeOBJ, each FILE into a file beside it:\n"
    "the name up to the first \".\" of its last component, followed by \".cafeobj\".\n"
    "Started without arguments, objcafe asks for one file name on standard input.\n"
    "\n"
    "  -o, --output=FILE   write the translation of the only FILE to FILE\n"
    "                      (- for standard output)\n"
    "      --to=LANGUAGE   write cafeobj (the default) or obj (NAME.obj beside the input)\n"
    "      --check         read the modules and resolve their variables; write nothing\n"
    "  -j, --jobs=N        translate N files at once (default: the number of hardware\n"
    "                      threads)\n"
    "  -w, --no-warnings   do not warn about what the CafeOBJ interpreter will refuse\n"
    "  -v, --verbose       print a line for each file written or checked\n"
    "      --help          print this help and exit\n"
    "      --version       print the version and exit\n"
    "\n"
    "A FILE of - is standard input; its translation goes to standard output unless -o\n"
    "says otherwise. Parse errors and warnings go to standard error as\n"
    "FILE:LINE:COLUMN: error: MESSAGE, with the source line and a caret under the column.\n"
    "\n"
    "Exit status: 0 when every file was translated (or checked), 1 when a module did not\n"
    "parse or a file could not be read or written, 2 for a usage error.\n";

constexpr std::string_view kTryHelp = "Try 'objcafe --help' for more information.\n";

enum LongOnly : int { kTo = 256, kCheck, kHelpOption, kVersion };

std::optional<unsigned> parseJobs(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

}  // namespace

UsageError usageError(const std::string& message) {
  return UsageError{"objcafe: " + message + "\n" + std::string(kTryHelp)};
}

CommandLine parseCommandLine(int argc, char** argv, unsigned defaultJobs) {
  static const std::array<option, 9> kLongOptions = {{
      {"output", required_argument, nullptr, 'o'},
      {"to", required_argument, nullptr, kTo},
      {"check", no_argument, nullptr, kCheck},
      {"jobs", required_argument, nullptr, 'j'},
      {"no-warnings", no_argument, nullptr, 'w'},
      {"verbose", no_argument, nullptr, 'v'},
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  }};
  Options options;
  options.jobs = std::max(defaultJobs, 1u);
  // Messages are the program's own, so that they read the same everywhere; optind 0 makes
  // getopt start afresh, should it be called again.
  opterr = 0;
  optind = 0;
  for (;;) {
    const int option = getopt_long(argc, argv, ":o:j:wv", kLongOptions.data(), nullptr);
    if (option == -1) break;
    switch (option) {
      case 'o':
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
        return usageError(
            "option '" + std::string(argv[std::min(optind, argc) - 1]) + "' needs an argument");
      default:
        // optopt names a short option; a long one is only known by the argument it was.
        if (optopt != 0) {
          return usageError("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
        }
        return usageError("unknown option '" + std::string(argv[std::min(optind, argc) - 1]) + "'");
    }
  }
  options.inputs.assign(argv + optind, argv + argc);

  if (options.inputs.empty()) return usageError("no FILE given");
  if (options.output && options.inputs.size() != 1) {
    return usageError("-o names the output of a single FILE, but "
                      + std::to_string(options.inputs.size()) + " are given");
  }
  if (options.output && options.checkOnly)
    return usageError("--check writes nothing: -o does not go with it");
  if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1) {
    return usageError("standard input (-) can be read only once");
  }
  return options;
}

}  // namespace objcafe::app
