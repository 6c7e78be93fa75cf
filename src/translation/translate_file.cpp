// SPDX-License-Identifier: MIT
#include "objcafe/translate.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "io/file_replacement.hpp"
#include "io/input_file.hpp"
#include "io/out_of_memory.hpp"
#include "objcafe/engine/run_reader.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"
#include "reader/element_reader.hpp"
#include "translation/cafeobj_emitter.hpp"
#include "translation/declaration_collector.hpp"
#include "translation/translate_passes.hpp"
#include "writers/module_text.hpp"

namespace objcafe {
namespace translation {
namespace {

// A module file is read in passes, none of which holds more than the element it reads:
// the first checks the module and collects what comes before the equations in the
// translation, the next write the translation as they read. Every pass runs the whole
// grammar and must tell of what the first told of, and the file must be unchanged after
// each, so a file changed during the run ends in a failure, never in output.

engine::TextPosition positionInFile(const io::InputFile& file, std::uint64_t offset) {
  engine::TextPosition position{file.name(), 1, 1};
  io::FileWindow window(file);
  while (window.windowOffset() < offset && window.more()) {
    const std::string_view text = window.window();
    const auto take = static_cast<std::size_t>(
        std::min<std::uint64_t>(text.size(), offset - window.windowOffset()));
    engine::advancePosition(position, text.substr(0, take));
    window.advance(take);
  }
  return position;
}

/// What the first pass learnt: the declarations, and the longest element.
struct FirstPass {
  DeclarationCollector declarations;
  std::size_t longestElement = 0;
};

void writeAgain(const io::InputFile& file, const FirstPass& first, CafeOBJEmitter emitter,
                const std::function<void(int)>& afterPass, int pass) {
  io::FileWindow window(file, first.longestElement);
  const bool failed = reader::readModuleElements(window, emitter).has_value();
  if (afterPass) afterPass(pass);
  if (failed || emitter.retold() || !(emitter.tally() == first.declarations.tally())) {
    throw io::inputChanged(file.name());
  }
  file.checkUnchanged();
}

std::optional<engine::ParseFailure> readFirstPass(const io::InputFile& file, FirstPass& first) {
  io::FileWindow window(file);
  if (auto failure = reader::readModuleElements(window, first.declarations)) {
    file.checkUnchanged();
    return engine::makeFailure(*failure, positionInFile(file, failure->offset));
  }
  file.checkUnchanged();
  first.longestElement = window.longestElement();
  return std::nullopt;
}

void writeTranslation(writers::TextBuffer& out, const io::InputFile& file, FirstPass& first,
                      const std::function<void(int)>& afterPass) {
  DeclarationCollector& declarations = first.declarations;
  const ElementTally& expected = declarations.tally();
  const VariableNameList& variables = declarations.variableList();
  out.put("mod! ");
  out.put(expected.moduleName);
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

// Files that cannot be read twice (pipes, devices) are read once, into memory.
std::variant<OBJProgram, ParseFailure> readInMemory(io::InputFile& file) {
  return readModule(file.name(), SourceText::fromString(file.readAll()));
}

}  // namespace
}  // namespace translation

std::optional<engine::ParseFailure> translateFile(const std::string& inputName,
                                                  const std::string& outputName) {
  return translation::translateFile(inputName, outputName, {});
}

std::optional<engine::ParseFailure> translation::translateFile(
    const std::string& inputName, const std::string& outputName,
    const std::function<void(int)>& afterPass) {
  io::InputFile file(inputName);
  if (!file.regular()) {
    auto result = io::reportingOutOfMemory(
        "readFile", inputName, [&] { return translation::readInMemory(file); });
    if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
    refuseOverwritingInput(inputName, outputName);
    writeCafeOBJ(outputName, std::get<OBJProgram>(result));
    return std::nullopt;
  }
  auto first = std::make_unique<translation::FirstPass>();
  auto failure = io::reportingOutOfMemory(
      "readFile", inputName, [&] { return translation::readFirstPass(file, *first); });
  if (failure) return failure;
  if (afterPass) afterPass(1);
  refuseOverwritingInput(inputName, outputName);
  io::replaceFile(outputName, [&](writers::TextBuffer& out) {
    translation::writeTranslation(out, file, *first, afterPass);
  });
  return std::nullopt;
}

std::optional<engine::ParseFailure> checkFile(const std::string& inputName) {
  io::InputFile file(inputName);
  return io::reportingOutOfMemory("readFile", inputName, [&] {
    if (!file.regular()) {
      auto result = translation::readInMemory(file);
      if (auto* failure = std::get_if<ParseFailure>(&result))
        return std::optional(std::move(*failure));
      return std::optional<ParseFailure>();
    }
    translation::FirstPass first;
    return translation::readFirstPass(file, first);
  });
}

}  // namespace objcafe
