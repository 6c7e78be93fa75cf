// SPDX-License-Identifier: MIT
#include "objcafe/translate.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "io/file_replacement.hpp"
#include "io/input_file.hpp"
#include "io/out_of_memory.hpp"
#include "lint/lint_sink.hpp"
#include "objcafe/engine/run_reader.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"
#include "reader/element_reader.hpp"
#include "translation/both_sinks.hpp"
#include "translation/cafeobj_emitter.hpp"
#include "translation/declaration_collector.hpp"
#include "translation/file_positions.hpp"
#include "translation/translate_passes.hpp"
#include "writers/module_text.hpp"

namespace objcafe {
namespace translation {
namespace {

// A module file is read in passes, none of which holds more than the element it reads:
// the first checks the module and collects what comes before the equations in the
// translation, the next write the translation as they read. Every pass runs the whole
// grammar and must tell of what the first told of, over the same bytes, and the file must
// be unchanged after each, so a file changed during the run ends in a failure, never in
// output.

/// What the first pass learnt: the declarations, the longest element and the digest of
/// the module's text.
struct FirstPass {
  DeclarationCollector declarations;
  std::size_t longestElement = 0;
  std::uint64_t digest = 0;
};

void writeAgain(const io::InputFile& file, const FirstPass& first, CafeOBJEmitter emitter,
                const std::function<void(int)>& afterPass, int pass) {
  io::FileWindow window(file, first.longestElement);
  const bool failed = reader::readModuleElements(window, emitter).has_value();
  if (afterPass) afterPass(pass);
  if (failed || emitter.retold() || !(emitter.tally() == first.declarations.tally())
      || window.digest() != first.digest) {
    throw io::inputChanged(file.name());
  }
  file.checkUnchanged();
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
std::optional<engine::ParseFailure> readFirstPass(const io::InputFile& file, FirstPass& first,
                                                  Sink& sink) {
  io::FileWindow window(file);
  if (auto failure = reader::readModuleElements(window, sink)) {
    file.checkUnchanged();
    return engine::makeFailure(*failure, FilePositions(file).at(failure->offset));
  }
  file.checkUnchanged();
  first.longestElement = window.longestElement();
  first.digest = window.digest();
  return std::nullopt;
}

/// The first pass, finding the warnings as well when they are asked for.
std::optional<engine::ParseFailure> readFirstPass(const io::InputFile& file, FirstPass& first,
                                                  std::vector<Warning>* warnings) {
  if (warnings == nullptr) return readFirstPass(file, first, first.declarations);
  lint::LintSink lint;
  BothSinks both(first.declarations, lint);
  auto failure = readFirstPass(file, first, both);
  if (!failure) *warnings = placeInFile(file, lint.findings());
  return failure;
}

void writeTranslation(writers::TextBuffer& out, const io::InputFile& file, FirstPass& first,
                      const std::function<void(int)>& afterPass) {
  DeclarationCollector& declarations = first.declarations;
  const VariableNameList& variables = declarations.variableList();
  out.put("mod! ");
  out.put(declarations.tally().moduleName);
  out.put(" { \n");
  const NameList& sorts = declarations.sortList();
  for (std::size_t i = 0; i < sorts.size(); ++i) writers::putCSort(out, sorts[i]);
  if (declarations.operatorAfterEquation()) {
    writeAgain(file, first, CafeOBJEmitter(out, {true, false, &variables}), afterPass, 2);
    writeAgain(file, first, CafeOBJEmitter(out, {false, true, nullptr}), afterPass, 3);
  } else {
    writeAgain(file, first, CafeOBJEmitter(out, {true, true, &variables}), afterPass, 2);
  }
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
    const std::function<void(int)>& afterPass) {
  io::InputFile file(inputName);
  if (!file.regular()) {
    auto result = io::reportingOutOfMemory(
        "readFile", inputName, [&] { return readInMemory(file, warnings); });
    if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
    refuseOverwritingInput(inputName, outputName);
    writeCafeOBJ(outputName, std::get<OBJProgram>(result));
    return std::nullopt;
  }
  auto first = std::make_unique<FirstPass>();
  auto failure = io::reportingOutOfMemory(
      "readFile", inputName, [&] { return readFirstPass(file, *first, warnings); });
  if (failure) return failure;
  if (afterPass) afterPass(1);
  refuseOverwritingInput(inputName, outputName);
  io::replaceFile(outputName, [&](writers::TextBuffer& out) {
    writeTranslation(out, file, *first, afterPass);
  });
  return std::nullopt;
}

}  // namespace translation

std::optional<engine::ParseFailure> translateFile(
    const std::string& inputName, const std::string& outputName, std::vector<Warning>* warnings) {
  return translation::translateFile(inputName, outputName, warnings, {});
}

std::optional<engine::ParseFailure> checkFile(const std::string& inputName,
                                              std::vector<Warning>* warnings) {
  io::InputFile file(inputName);
  return io::reportingOutOfMemory("readFile", inputName, [&]() -> std::optional<ParseFailure> {
    if (!file.regular()) {
      auto result = translation::readInMemory(file, warnings);
      if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
      return std::nullopt;
    }
    translation::FirstPass first;
    return translation::readFirstPass(file, first, warnings);
  });
}

}  // namespace objcafe
