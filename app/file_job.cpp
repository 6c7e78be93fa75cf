// SPDX-License-Identifier: MIT
#include "app/file_job.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include "app/diagnostics.hpp"
#include "app/failure_report.hpp"
#include "app/source_lines.hpp"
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

class Job {
 public:
  Job(const Options& options, const std::string& input, JobReport& report)
      : options_(options), input_(input), report_(report) {}

  void run() {
    const std::optional<std::string> outputFile = outputFileFor(options_, input_);
    if (input_ != kStandardInput) {
      fromFile(outputFile);
    } else {
      fromStandardInput(outputFile);
    }
  }

 private:
  // The library's translation of a file, into a file by the dialogue's own rules or onto
  // standard output. It finds the warnings in the same reading; the few source lines the
  // reports show are read again afterwards.
  void fromFile(const std::optional<std::string>& outputFile) {
    std::vector<Warning> warnings;
    std::vector<Warning>* const wanted = options_.warnings ? &warnings : nullptr;
    const OutputLanguage language =
        options_.language == Language::OBJ ? OutputLanguage::OBJ : OutputLanguage::CafeOBJ;
    const auto failure =
        options_.checkOnly ? checkFile(input_, wanted)
        : outputFile       ? translateFile(input_, *outputFile, wanted, language)
                           : translateFile(input_, std::cout, "<stdout>", wanted, language);
    if (failure) {
      const auto lines = readLines(input_, {failure->position.line});
      parseError(*failure, lineIn(lines, failure->position.line));
      return;
    }
    std::vector<std::int64_t> numbers;
    numbers.reserve(warnings.size());
    for (const Warning& warning : warnings) numbers.push_back(warning.position.line);
    const auto lines = readLines(input_, numbers);
    for (const Warning& warning : warnings) {
      report_.errors += renderWarning(warning, lineIn(lines, warning.position.line));
    }
    if (options_.checkOnly || outputFile) succeeded(options_.checkOnly ? input_ : *outputFile);
  }

  // Standard input cannot be read again for the source lines of its reports: it is read
  // whole, and the module built from it.
  void fromStandardInput(const std::optional<std::string>& outputFile) {
    const std::string sourceName = kStdinName;
    const SourceText text = readStandardInput();
    auto result = readModule(sourceName, text);
    if (auto* failure = std::get_if<ParseFailure>(&result)) {
      parseError(*failure, lineOf(text.bytes, failure->position.line));
      return;
    }
    if (options_.warnings) {
      for (const Warning& warning : lintModule(sourceName, text.bytes)) {
        report_.errors += renderWarning(warning, lineOf(text.bytes, warning.position.line));
      }
    }
    const OBJProgram& program = std::get<OBJProgram>(result);
    if (options_.checkOnly) {
      succeeded(sourceName);
    } else if (outputFile) {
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

  static std::optional<std::string_view> lineIn(const std::map<std::int64_t, std::string>& lines,
                                                std::int64_t line) {
    const auto found = lines.find(line);
    if (found == lines.end()) return std::nullopt;
    return found->second;
  }

  void parseError(const ParseFailure& failure, std::optional<std::string_view> sourceLine) {
    report_.errors += renderParseError(failure, sourceLine);
    report_.failed = true;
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

std::optional<std::string> outputFileFor(const Options& options, const std::string& input) {
  if (options.checkOnly) return std::nullopt;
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
