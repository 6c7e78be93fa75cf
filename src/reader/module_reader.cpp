// SPDX-License-Identifier: MIT
#include "reader/module_reader.hpp"

#include <iostream>
#include <utility>

#include "io/out_of_memory.hpp"
#include "model/term_store.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/normalise.hpp"
#include "reader/element_reader.hpp"
#include "reader/module_builder.hpp"

namespace objcafe {
namespace reader {

std::variant<OBJProgram, ParseFailure> readRawModule(std::string sourceName,
                                                     const SourceText& text) {
  ModuleBuilder builder(text);
  WholeText input(text.bytes);
  if (auto failure = readModuleElements(input, builder)) {
    return engine::makeFailure(*failure, std::move(sourceName), text.bytes);
  }
  EquationList equations(builder.takeStore(), std::move(builder.lists.equations));
  return OBJProgram{
      std::string(builder.name()), std::move(builder.lists.sorts),
      std::move(builder.lists.operators), std::move(builder.lists.variables), std::move(equations)};
}

}  // namespace reader

// A sink in the public interface: the copy costs one reference count.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, SourceText text) {
  auto result = reader::readRawModule(std::move(sourceName), text);
  if (auto* program = std::get_if<OBJProgram>(&result)) {
    OBJProgram fixed = fixVariables(fixCObjVars(std::move(*program)));
    // No name is added after the passes, and the interner is as big as the names are
    // many. The store is made mutable, and the program holds the only reference.
    const std::shared_ptr<const TermStore>& store = fixed.equations.store();
    if (store.use_count() == 1) const_cast<TermStore&>(*store).interner.reset();
    return fixed;
  }
  return result;
}

std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, std::string_view text) {
  return readModule(std::move(sourceName), SourceText::fromString(std::string(text)));
}

OBJProgram parseOBJ(const std::string& fileName) {
  auto result = io::reportingOutOfMemory(
      "readModule", fileName, [&] { return readModule(fileName, readFile(fileName)); });
  if (auto* failure = std::get_if<ParseFailure>(&result)) {
    std::cout << "parse error at " << engine::renderFailure(*failure) << '\n';
    return errorProgram();
  }
  return std::move(std::get<OBJProgram>(result));
}

}  // namespace objcafe
