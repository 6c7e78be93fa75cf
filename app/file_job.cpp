// SPDX-License-Identifier: MIT
#include "app/file_job.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include "app/failure_report.hpp"
#include "app/source_lines.hpp"
#include "objcafe/diagnostic.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/output_name.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/writers.hpp"

namespace objcafe::app {
namespace {

// Carries out the work for one FILE and gathers the outcome in a JobReport instead of printing it.
// runFileJob makes a Job, whose run settles the output name, refuses to overwrite the input, and
// hands over to translate, which checks or translates and files the result. Whatever is thrown on
// the way becomes a failure line in the same report. outputFileFor decides where a translation
// goes, and writesToStandardOutput asks it too, so both give the same answer.
constexpr std::string_view kStandardInput = "-";
constexpr const char* kStdinName = "<stdin>";

class Job {
 public:
  Job(const Options& options, const std::string& input, JobReport& report,
      std::atomic<std::uint64_t>* bytesRead)
      : options_(options), input_(input), report_(report), bytesRead_(bytesRead) {}

  void run() {
    const std::optional<std::string> outputFile = outputFileFor(options_, input_);
    // Can happen with a derived name: "m.obj" under --to=obj gives "m.obj" again. With -o this
    // test is skipped, as its advice would make no sense.
    if (input_ != kStandardInput && outputFile && !options_.output
        && sameFile(input_, *outputFile)) {
      // The library refuses too, but only the command line knows of -o.
      report_.errors += "objcafe: " + fileNameForTerminal(input_)
                        + ": the translation would replace this file; name its output with -o\n";
      report_.failed = true;
      return;
    }
    translate(
        input_ == kStandardInput ? ModuleInput::standardInput(kStdinName) : ModuleInput(input_),
        outputFile);
  }

 private:
  static bool sameFile(const std::string& input, const std::string& output) {
    std::error_code error;
    // Comparing names is not enough, since a link or another spelling can lead to the same file.
    // With the error code given, equivalent does not throw for an output that does not exist yet
    // but gives false.
    return input == output || std::filesystem::equivalent(input, output, error);
  }

  // The library's translation of a file or of standard input, into a file by the dialogue's
  // own rules or onto standard output. It finds the warnings in the same reading, with the
  // bytes their reports show; a failure's report reads those again afterwards.
  void translate(const ModuleInput& input, const std::optional<std::string>& outputFile) {
    std::vector<Warning> warnings;
    // Null under --no-warnings, so the vector then stays empty.
    std::vector<Warning>* const wanted = options_.warnings ? &warnings : nullptr;
    const OutputLanguage language =
        options_.language == Language::OBJ ? OutputLanguage::OBJ : OutputLanguage::CafeOBJ;
    const InputMode mode = options_.strict ? InputMode::Strict : InputMode::Full;
    const auto failure =
        options_.checkOnly ? checkFile(input, wanted, bytesRead_, mode)
        : outputFile
            ? translateFile(input, *outputFile, wanted, language, bytesRead_, mode)
            : translateFile(input, std::cout, "<stdout>", wanted, language, bytesRead_, mode);
    // The file named by the success line: none for standard output.
    const std::string written = options_.checkOnly ? input.name() : outputFile.value_or("");
    if (!failure) {
      // Warnings are kept only on success; those found before a parse error are dropped with the
      // vector.
      report_.warnings = std::move(warnings);
      if (!written.empty()) succeeded(written);
      return;
    }
    const std::optional<FileExcerpt> excerpt = SourceLines(input).around(failure->position);
    parseError(renderDiagnostic(
        *failure, excerpt ? std::optional<SourceExcerpt>(excerpt->view()) : std::nullopt));
  }

  void parseError(const std::string& diagnostic) {
    report_.errors += diagnostic;
    report_.failed = true;
  }

  void succeeded(const std::string& name) {
    if (!options_.verbose) return;
    report_.success += ">>>File: '" + fileNameForTerminal(name) + "' successfully "
                       + (options_.checkOnly ? "checked.\n" : "generated.\n");
  }

  // The options, input and report are borrowed and must outlive the Job, which runFileJob keeps
  // for a single statement.
  const Options& options_;
  const std::string& input_;
  JobReport& report_;
  std::atomic<std::uint64_t>* bytesRead_;
};

}  // namespace

// No value has two meanings, nothing written or standard output, and callers tell them apart by
// checkOnly. -o is looked at before the input, so standard input with "-o out" goes to the file
// out.
std::optional<std::string> outputFileFor(const Options& options, const std::string& input) {
  if (options.checkOnly) return std::nullopt;
  if (options.output) {
    if (*options.output == "-") return std::nullopt;
    return *options.output;
  }
  if (input == kStandardInput) return std::nullopt;
  std::string name = outputNameFor(input);
  if (options.language == Language::OBJ) {
    // Needs a name that ends in ".cafeobj": "m.cafeobj" loses those 8 characters and becomes
    // "m.obj".
    name.resize(name.size() - std::string_view(".cafeobj").size());
    name += ".obj";
  }
  return name;
}

bool writesToStandardOutput(const Options& options, const std::string& input) {
  return !options.checkOnly && !outputFileFor(options, input);
}

JobReport runFileJob(const Options& options, const std::string& input,
                     std::atomic<std::uint64_t>* bytesRead) {
  // Declared outside the try, so what the job had recorded before an exception is kept.
  JobReport report;
  try {
    Job(options, input, report, bytesRead).run();
  } catch (...) {
    report.errors += currentFailureLine(input);
    // Set apart from the text, because currentFailureLine gives an empty line when the reader of
    // standard output has gone.
    report.failed = true;
  }
  return report;
}

}  // namespace objcafe::app
