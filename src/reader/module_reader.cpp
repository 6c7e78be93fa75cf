// SPDX-License-Identifier: MIT
#include <iostream>
#include <utility>

#include "io/out_of_memory.hpp"
#include "normalise/module_passes.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/reader.hpp"
#include "reader/element_reader.hpp"
#include "reader/module_builder.hpp"

namespace objcafe {

// A sink in the public interface: the copy costs one reference count.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, SourceText text) {
  // Builder and input must be given the same text, because the builder stores names as offsets
  // into it.
  reader::ModuleBuilder builder(text);
  reader::WholeText input(text.bytes);
  if (auto failure = reader::readModuleElements(input, builder)) {
    return engine::makeFailure(*failure, std::move(sourceName), text.bytes);
  }
  ProgramBuilder& module = builder.module();
  // The grammar reads «X:Nat» as one name, since operator names may hold ":", so such names reach
  // the passes whole.
  normalise::cutOnTheFlyDeclarations(module);
  normalise::markVariables(module);
  return std::move(module).freeze();
}

std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, std::string_view text) {
  // Copies the characters, because the program refers to pieces of its text and may outlive the
  // caller's view.
  return readModule(std::move(sourceName), SourceText::fromString(std::string(text)));
}

OBJProgram parseOBJ(const std::string& fileName) {
  // The file is loaded inside the lambda, so running out of memory there is reported too.
  auto result = io::reportingOutOfMemory(
      "readModule", fileName, [&] { return readModule(fileName, readFile(fileName)); });
  if (auto* failure = std::get_if<ParseFailure>(&result)) {
    // A parse failure goes to standard output, and the caller still receives a program.
    std::cout << "parse error at " << engine::renderFailure(*failure) << '\n';
    return errorProgram();
  }
  return std::move(std::get<OBJProgram>(result));
}

}  // namespace objcafe
