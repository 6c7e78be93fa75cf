// SPDX-License-Identifier: MIT
#include "app/file_job.hpp"

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include "app/diagnostics.hpp"
#include "app/failure_report.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/output_name.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/writers.hpp"

namespace objcafe::app {
namespace {

constexpr std::string_view kStandardInput = "-";
constexpr const char* kStdinName = "<stdin>";

/// The file the translation goes to; none for standard output.
std::optional<std::string> outputFileFor(const Options& options, const std::string& input) {
  if (options.output) {
    if (*options.output == "-") return std::nullopt;
    return *options.output;
  }
  if (input == kStandardInput) return std::nullopt;
  std::string name = outputNameFor(input);
  if (options.language == Language::OBJ) {
    name.resize(name.size() - std::string_view(".cafeobj").size());
    name += ".obj";
  }
  return name;
}

SourceText readStandardInput() {
  std::string text;
  std::vector<char> block(std::size_t{1} << 16);
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      const int errorNumber = errno;
      throw IoError("failed", "read", kStdinName,
                    std::error_code(errorNumber, std::generic_category()).message(), "");
    }
    if (got == 0) break;
    text.append(block.data(), static_cast<std::size_t>(got));
  }
  return SourceText::fromString(std::move(text));
}

/// The text of a file that failed to parse, for its source line; none if it cannot be read
/// again, which costs the report nothing but that line.
SourceText textForReport(const std::string& input) {
  try {
    return readFile(input);
  } catch (const IoError&) {
    return {};
  }
}

class Job {
 public:
  Job(const Options& options, const std::string& input, JobReport& report)
      : options_(options), input_(input), report_(report) {}

  void run() {
    const std::optional<std::string> outputFile = outputFileFor(options_, input_);
    if (input_ != kStandardInput
        && (options_.checkOnly || (options_.language == Language::CafeOBJ && outputFile))) {
      fileToFile(outputFile);
    } else {
      throughModel(outputFile);
    }
  }

 private:
  // The library's file-to-file entries: the dialogue's own rules.
  void fileToFile(const std::optional<std::string>& outputFile) {
    const auto failure =
        options_.checkOnly ? checkFile(input_) : translateFile(input_, *outputFile);
    if (failure) {
      parseError(*failure, textForReport(input_).bytes);
      return;
    }
    if (options_.warnings) {
      const SourceText text = readFile(input_);
      warn(lintModule(input_, text.bytes), text.bytes);
    }
    succeeded(options_.checkOnly ? input_ : *outputFile);
  }

  void throughModel(const std::optional<std::string>& outputFile) {
    const bool fromStdin = input_ == kStandardInput;
    const std::string sourceName = fromStdin ? kStdinName : input_;
    const SourceText text = fromStdin ? readStandardInput() : readFile(input_);
    auto result = readModule(sourceName, text);
    if (auto* failure = std::get_if<ParseFailure>(&result)) {
      parseError(*failure, text.bytes);
      return;
    }
    if (options_.warnings) warn(lintModule(sourceName, text.bytes), text.bytes);
    const OBJProgram& program = std::get<OBJProgram>(result);
    if (options_.checkOnly) {
      succeeded(sourceName);
    } else if (outputFile) {
      if (!fromStdin) refuseOverwritingInput(input_, *outputFile);
      if (options_.language == Language::OBJ) {
        writeOBJ(*outputFile, program);
      } else {
        writeCafeOBJ(*outputFile, program);
      }
      succeeded(*outputFile);
    } else if (options_.language == Language::OBJ) {
      writeOBJ(std::cout, "<stdout>", program);
    } else {
      writeCafeOBJ(std::cout, "<stdout>", program);
    }
  }

  void parseError(const ParseFailure& failure, std::string_view text) {
    report_.errors += renderParseError(failure, text);
    report_.failed = true;
  }

  void warn(const std::vector<Warning>& warnings, std::string_view text) {
    for (const Warning& warning : warnings) report_.errors += renderWarning(warning, text);
  }

  void succeeded(const std::string& name) {
    if (!options_.verbose) return;
    report_.success += ">>>File: '" + name + "' successfully "
                       + (options_.checkOnly ? "checked.\n" : "generated.\n");
  }

  const Options& options_;
  const std::string& input_;
  JobReport& report_;
};

}  // namespace

bool writesToStandardOutput(const Options& options, const std::string& input) {
  return !options.checkOnly && !outputFileFor(options, input);
}

JobReport runFileJob(const Options& options, const std::string& input) {
  JobReport report;
  try {
    Job(options, input, report).run();
  } catch (...) {
    report.errors += currentFailureReport();
    report.failed = true;
  }
  return report;
}

}  // namespace objcafe::app
