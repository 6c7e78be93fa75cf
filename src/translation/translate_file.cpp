// SPDX-License-Identifier: MIT
#include "translation/translate_file.hpp"

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/run_reader.hpp"
#include "io/file_replacement.hpp"
#include "io/input_file.hpp"
#include "io/out_of_memory.hpp"
#include "io/spool_file.hpp"
#include "io/stream_output.hpp"
#include "lint/kept_positions.hpp"
#include "lint/lint_sink.hpp"
#include "lint/place_findings.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/writers.hpp"
#include "reader/element_reader.hpp"
#include "reader/script_reader.hpp"
#include "translation/both_sinks.hpp"
#include "translation/counted_window.hpp"
#include "translation/declaration_collector.hpp"
#include "translation/module_emitters.hpp"
#include "translation/script_translation.hpp"
#include "translation/spooled_text.hpp"
#include "writers/module_text.hpp"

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
  explicit ModuleParts(const std::string& directory)
      : sorts(directory), operators(directory), equations(directory) {}

  /// Once the module has parsed, every part that went to its file is written there to its
  /// end: a part that could not be fails the run then, before the output is touched.
  void settle() {
    sorts.settle();
    operators.settle();
    equations.settle();
  }

  DeclarationCollector declarations;
  SpooledText sorts;
  SpooledText operators;
  SpooledText equations;
};

/// Hears nothing, and keeps no count of open calls.
struct NoSink : reader::ModuleSink {
  static constexpr bool wantsArity = false;
};

/// Once a reading is done: the rest counted where warnings want their places, the file
/// checked, and the failure or the warnings (the findings `takeFindings` gives) placed.
template <class TakeFindings>
std::optional<engine::ParseFailure> finishReading(
    const io::InputFile& file, CountedWindow& window, lint::KeptPositions& positions,
    const std::optional<engine::TrackedFailure>& failure, std::vector<Warning>* warnings,
    const std::function<void()>& afterReading, TakeFindings takeFindings) {
  if (!failure && warnings != nullptr) window.passRest();
  if (afterReading) afterReading();
  file.checkUnchanged();
  if (failure) return engine::makeFailure(*failure, window.positionAt(failure->offset));
  if (warnings != nullptr) *warnings = lint::placeFindings(positions, takeFindings());
  return std::nullopt;
}

/// Reads the module in `window` into `sink`, finding the warnings as well when they are
/// asked for. The positions of both are counted in the same reading, by `positions`.
template <class Sink>
std::optional<engine::ParseFailure> readModuleFile(
    const io::InputFile& file, CountedWindow& window, lint::KeptPositions& positions, Sink& sink,
    std::vector<Warning>* warnings, const std::function<void()>& afterReading) {
  lint::LintSink lint(&positions);
  std::optional<reader::ElementFailure> failure;
  if (warnings == nullptr) {
    failure = reader::readModuleElements(window, sink);
  } else {
    BothSinks both(sink, lint);
    failure = reader::readModuleElements(window, both);
  }
  return finishReading(file, window, positions, failure, warnings, afterReading, [&] {
    return lint.takeFindings();
  });
}

void writeTranslation(TextBuffer& out, ModuleParts& parts, OutputLanguage language,
                      std::uint64_t sortCount) {
  writers::putModuleOpening(out, language, parts.declarations.moduleName());
  if (language == OutputLanguage::CafeOBJ) {
    parts.sorts.copyTo(out);
  } else {
    writers::putSortLine(out, sortCount, [&] { parts.sorts.copyTo(out); });
  }
  parts.operators.copyTo(out);
  parts.declarations.putVariableLines(out);
  parts.equations.copyTo(out);
  writers::putModuleClosing(out, language);
}

io::InputFile open(const ModuleInput& input) {
  return input.isStandardInput() ? io::InputFile::standardInput(input.name())
                                 : io::InputFile(input.name());
}

/// The strict module in `window`, its lines written as they are read.
std::optional<engine::ParseFailure> translateModule(
    io::InputFile& file, CountedWindow& window, lint::KeptPositions& positions,
    const Output& output, std::vector<Warning>* warnings, OutputLanguage language,
    const std::function<void()>& afterReading) {
  // The parts wait in the system's directory for temporary files, so that the output's
  // directory needs room for the output alone.
  auto parts = std::make_unique<ModuleParts>(io::temporaryDirectory());
  std::uint64_t sortCount = 0;
  auto failure = io::reportingOutOfMemory("readFile", file.name(), [&] {
    // Sort, operator and equation lines are written as they are read.
    DeclarationEmitter declarations(language, parts->sorts, parts->operators);
    EquationEmitter equations(parts->equations, parts->declarations);
    BothSinks variablesAndEquations(parts->declarations, equations);
    BothSinks sink(declarations, variablesAndEquations);
    auto failure = readModuleFile(file, window, positions, sink, warnings, afterReading);
    sortCount = declarations.sortCount();
    return failure;
  });
  // A module that does not parse is reported as such, whatever became of its parts.
  if (failure) return failure;
  parts->settle();
  output.write([&](TextBuffer& out) { writeTranslation(out, *parts, language, sortCount); });
  return std::nullopt;
}

/// The directory the names a script reads in are relative to: its own.
std::string directoryOf(const io::InputFile& file) {
  if (!file.regular()) return {};
  const std::size_t slash = file.name().rfind('/');
  return slash == std::string::npos ? std::string() : file.name().substr(0, slash);
}

/// The script in `window`, written as it is read, item by item, into a part that waits until
/// the whole has parsed.
std::optional<engine::ParseFailure> translateScript(
    io::InputFile& file, CountedWindow& window, lint::KeptPositions& positions,
    const Output* output, std::vector<Warning>* warnings, OutputLanguage language,
    const std::function<void()>& afterReading) {
  SpooledText text(io::temporaryDirectory());
  DiscardedText discarded;
  TextBuffer nowhere(discarded);
  auto failure = io::reportingOutOfMemory("readFile", file.name(), [&] {
    IncludedFiles files(directoryOf(file));
    ScriptTranslator translator(language, output != nullptr ? text.text() : nowhere, files,
                                warnings != nullptr ? &positions : nullptr);
    const auto failure = reader::script::readScriptItems(window, translator);
    if (!failure) translator.finish();
    return finishReading(file, window, positions, failure, warnings, afterReading, [&] {
      return translator.takeFindings();
    });
  });
  if (failure || output == nullptr) return failure;
  text.settle();
  output->write([&](TextBuffer& out) { text.copyTo(out); });
  return std::nullopt;
}

/// Whether the module in `window` is written in CafeOBJ: its first word is "mod!". The
/// window grows until it holds that word, whatever the blocks the input comes in: a pipe's
/// first block may be a line end alone. The layout before it is read again by either reader.
bool startsCafeOBJ(CountedWindow& window) {
  constexpr std::string_view kCafeOBJ = "mod!";
  for (;;) {
    const std::string_view text = window.window();
    std::size_t at = 0;
    while (at < text.size() && reader::isLayout(static_cast<unsigned char>(text[at]))) ++at;
    if (text.size() - at >= kCafeOBJ.size() || !window.more()) {
      return text.substr(at).starts_with(kCafeOBJ);
    }
  }
}

/// Reads `file` in `mode`: a strict module, or a script; for `output` when given, else only
/// checking it.
std::optional<engine::ParseFailure> readInput(
    io::InputFile& file, const Output* output, std::vector<Warning>* warnings,
    OutputLanguage language, const std::function<void()>& afterReading, InputMode mode) {
  lint::KeptPositions positions(file.name());
  CountedWindow window(file, positions);
  if (mode == InputMode::Full && !startsCafeOBJ(window)) {
    return translateScript(file, window, positions, output, warnings, language, afterReading);
  }
  if (output != nullptr) {
    return translateModule(file, window, positions, *output, warnings, language, afterReading);
  }
  return io::reportingOutOfMemory("readFile", file.name(), [&]() -> std::optional<ParseFailure> {
    NoSink nobody;
    return readModuleFile(file, window, positions, nobody, warnings, afterReading);
  });
}

}  // namespace

std::optional<engine::ParseFailure> translate(
    io::InputFile& file, const Output& output, std::vector<Warning>* warnings,
    OutputLanguage language, const std::function<void()>& afterReading, InputMode mode) {
  // An output that cannot be made is known before a long read.
  if (output.check) output.check();
  return readInput(file, &output, warnings, language, afterReading, mode);
}

std::optional<engine::ParseFailure> translate(
    const ModuleInput& input, const Output& output, std::vector<Warning>* warnings,
    OutputLanguage language, const std::function<void()>& afterReading,
    std::atomic<std::uint64_t>* bytesRead, InputMode mode) {
  io::InputFile file = open(input);
  file.countReadsIn(bytesRead);
  auto failure = translate(file, output, warnings, language, afterReading, mode);
  // What was read of a pipe stays at hand for the reports.
  if (!file.regular()) input.keepCopy(file.copyDescriptor());
  return failure;
}

Output fileOutput(const ModuleInput& input, const std::string& outputName) {
  auto refuseInput = [&input, &outputName] {
    if (!input.isStandardInput()) refuseOverwritingInput(input.name(), outputName);
  };
  return {[&outputName, refuseInput] {
            io::checkReplaceable(outputName);
            refuseInput();
          },
          [&outputName, refuseInput](const Render& render) {
            refuseInput();
            io::replaceFile(outputName, render);
          }};
}

std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName, std::vector<Warning>* warnings,
    const std::function<void()>& afterReading, std::atomic<std::uint64_t>* bytesRead) {
  return translate(inputName, fileOutput(inputName, outputName), warnings, OutputLanguage::CafeOBJ,
                   afterReading, bytesRead);
}

}  // namespace translation

std::optional<engine::ParseFailure> translateFile(
    const ModuleInput& input, const std::string& outputName, std::vector<Warning>* warnings,
    OutputLanguage language, std::atomic<std::uint64_t>* bytesRead, InputMode mode) {
  return translation::translate(
      input, translation::fileOutput(input, outputName), warnings, language, {}, bytesRead, mode);
}

std::optional<engine::ParseFailure> translateFile(
    const ModuleInput& input, std::ostream& output, const std::string& handle,
    std::vector<Warning>* warnings, OutputLanguage language, std::atomic<std::uint64_t>* bytesRead,
    InputMode mode) {
  const translation::Output toStream{
      {}, [&](const translation::Render& render) { io::writeToStream(output, handle, render); }};
  return translation::translate(input, toStream, warnings, language, {}, bytesRead, mode);
}

std::optional<engine::ParseFailure> checkFile(
    const ModuleInput& input, std::vector<Warning>* warnings, std::atomic<std::uint64_t>* bytesRead,
    InputMode mode) {
  io::InputFile file = translation::open(input);
  file.countReadsIn(bytesRead);
  auto failure = translation::readInput(file, nullptr, warnings, OutputLanguage::CafeOBJ, {}, mode);
  if (!file.regular()) input.keepCopy(file.copyDescriptor());
  return failure;
}

}  // namespace objcafe
