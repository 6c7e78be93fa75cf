// SPDX-License-Identifier: MIT
#include "translation/translate_file.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "io/file_replacement.hpp"
#include "io/input_file.hpp"
#include "io/out_of_memory.hpp"
#include "io/spool_file.hpp"
#include "lint/lint_sink.hpp"
#include "objcafe/engine/run_reader.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/writers.hpp"
#include "reader/element_reader.hpp"
#include "translation/both_sinks.hpp"
#include "translation/cafeobj_emitter.hpp"
#include "translation/declaration_collector.hpp"
#include "translation/file_positions.hpp"
#include "translation/sink_on_thread.hpp"
#include "translation/spooled_text.hpp"

namespace objcafe {
namespace translation {
namespace {

// A module file is read once, in blocks, and never held whole. The sort, operator and
// equation lines are written as they are read, each kind into a part of its own, held in
// memory while short and in a file beside the output when long; the output is made of the
// parts once the module has parsed and its variables, which come before the equations, are
// known. Only text that passed the grammar can become output, and a file changed during the
// run ends in a failure.

/// What a translation needs once the module is read.
struct ModuleParts {
  ModuleParts(const std::string& directory, const std::string& outputName)
      : sorts(directory, outputName),
        operators(directory, outputName),
        equations(directory, outputName) {}

  /// Once the module is read, every part that went to its file is written there to its
  /// end: a part that could not be fails the run then, whatever the reading found, and
  /// before the output is touched.
  void settle() {
    sorts.settle();
    operators.settle();
    equations.settle();
  }

  // Apart from each other: the reading thread writes the sorts and operators while another
  // writes the equations and collects the variables, and neither should wait for the
  // other's writes to the same cache lines.
  static constexpr std::size_t kCacheLine = 64;
  alignas(kCacheLine) DeclarationCollector declarations;
  alignas(kCacheLine) SpooledText sorts;
  alignas(kCacheLine) SpooledText operators;
  alignas(kCacheLine) SpooledText equations;
};

/// Hears nothing, and keeps no count of open calls.
struct NoSink : reader::ModuleSink {
  static constexpr bool wantsArity = false;
};

/// Where the parts of a translation wait: beside the output, so that they take room where
/// the output will, unless the output is a device or a pipe, whose directory is no place
/// for files.
std::string partsDirectoryFor(const std::string& outputName) {
  struct stat status {};
  if (::stat(outputName.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return io::temporaryDirectory();
  }
  const std::size_t slash = outputName.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : outputName.substr(0, slash);
}

std::vector<Warning> placeInFile(const io::InputFile& file, std::vector<lint::Finding> findings) {
  std::stable_sort(
      findings.begin(), findings.end(),
      [](const lint::Finding& a, const lint::Finding& b) { return a.offset < b.offset; });
  FilePositions positions(file);
  std::vector<Warning> placed;
  placed.reserve(findings.size());
  for (lint::Finding& finding : findings) {
    placed.push_back({positions.at(finding.offset), std::move(finding.message)});
  }
  return placed;
}

template <class Sink>
std::optional<engine::ParseFailure> readModuleFile(const io::InputFile& file, Sink& sink,
                                                   const std::function<void()>& afterReading) {
  io::FileWindow window(file);
  auto failure = reader::readModuleElements(window, sink);
  if (afterReading) afterReading();
  file.checkUnchanged();
  if (failure) return engine::makeFailure(*failure, FilePositions(file).at(failure->offset));
  return std::nullopt;
}

/// Reads the module into `sink`, finding the warnings as well when they are asked for.
template <class Sink>
std::optional<engine::ParseFailure> readModuleFile(const io::InputFile& file, Sink& sink,
                                                   std::vector<Warning>* warnings,
                                                   const std::function<void()>& afterReading) {
  if (warnings == nullptr) return readModuleFile(file, sink, afterReading);
  lint::LintSink lint;
  BothSinks both(sink, lint);
  auto failure = readModuleFile(file, both, afterReading);
  if (!failure) *warnings = placeInFile(file, lint.findings());
  return failure;
}

void writeTranslation(writers::TextBuffer& out, ModuleParts& parts) {
  out.put("mod! ");
  out.put(parts.declarations.moduleName());
  out.put(" { \n");
  parts.sorts.copyTo(out);
  parts.operators.copyTo(out);
  parts.declarations.putVariableLines(out);
  parts.equations.copyTo(out);
  out.put('}');
}

/// A file that cannot be read twice (a pipe, a device), read once into memory.
std::variant<OBJProgram, ParseFailure> readInMemory(io::InputFile& file,
                                                    std::vector<Warning>* warnings) {
  const SourceText text = file.readAll();
  auto result = readModule(file.name(), text);
  if (warnings != nullptr && std::holds_alternative<OBJProgram>(result)) {
    *warnings = lintModule(file.name(), text.bytes);
  }
  return result;
}

}  // namespace

std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName, std::vector<Warning>* warnings,
    const std::function<void()>& afterReading, std::atomic<std::uint64_t>* bytesRead) {
  io::InputFile file(inputName);
  file.countReadsIn(bytesRead);
  if (!file.regular()) {
    auto result = io::reportingOutOfMemory(
        "readFile", inputName, [&] { return readInMemory(file, warnings); });
    if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
    refuseOverwritingInput(inputName, outputName);
    writeCafeOBJ(outputName, std::get<OBJProgram>(result));
    return std::nullopt;
  }
  auto parts = std::make_unique<ModuleParts>(partsDirectoryFor(outputName), outputName);
  auto failure = io::reportingOutOfMemory("readFile", inputName, [&] {
    // Sort and operator lines are written as they are read; the variables and the equation
    // lines on a thread of their own.
    CafeOBJDeclarationEmitter declarations(parts->sorts, parts->operators);
    alignas(ModuleParts::kCacheLine) CafeOBJEquationEmitter equations(parts->equations);
    alignas(ModuleParts::kCacheLine)
        BothSinks variablesAndEquations(parts->declarations, equations);
    SinkOnThread onThread(variablesAndEquations);
    BothSinks sink(declarations, onThread);
    auto failure = readModuleFile(file, sink, warnings, afterReading);
    // After the check for a changed input, which comes first, as the parts' failures do.
    onThread.finish();
    return failure;
  });
  parts->settle();
  if (failure) return failure;
  refuseOverwritingInput(inputName, outputName);
  io::replaceFile(outputName, [&](writers::TextBuffer& out) { writeTranslation(out, *parts); });
  return std::nullopt;
}

}  // namespace translation

std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName, std::vector<Warning>* warnings,
    std::atomic<std::uint64_t>* bytesRead) {
  return translation::translateFile(inputName, outputName, warnings, {}, bytesRead);
}

std::optional<engine::ParseFailure> checkFile(const std::string& inputName,
                                              std::vector<Warning>* warnings,
                                              std::atomic<std::uint64_t>* bytesRead) {
  io::InputFile file(inputName);
  file.countReadsIn(bytesRead);
  return io::reportingOutOfMemory("readFile", inputName, [&]() -> std::optional<ParseFailure> {
    if (!file.regular()) {
      auto result = translation::readInMemory(file, warnings);
      if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
      return std::nullopt;
    }
    translation::NoSink nobody;
    return translation::readModuleFile(file, nobody, warnings, {});
  });
}

}  // namespace objcafe
