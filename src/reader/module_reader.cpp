#include "reader/module_reader.hpp"

#include <iostream>
#include <utility>

#include "objcafe/file_io.hpp"
#include "objcafe/normalise.hpp"
#include "reader/module_grammar.hpp"

namespace objcafe {
namespace reader {

std::variant<OBJProgram, ParseFailure> readRawModule(std::string sourceName, SourceText text) {
  ModuleBuilder builder(text);
  auto result = engine::runReader(object, std::move(sourceName), text.bytes, &builder);
  if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
  auto& [name, lists] = std::get<0>(result);
  EquationList equations(builder.takeStore(), std::move(lists.equations));
  return OBJProgram{std::string(name), std::move(lists.sorts), std::move(lists.operators),
                    std::move(lists.variables), std::move(equations)};
}

}  // namespace reader

std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, SourceText text) {
  auto result = reader::readRawModule(std::move(sourceName), std::move(text));
  if (auto* program = std::get_if<OBJProgram>(&result)) {
    return fixVariables(fixCObjVars(std::move(*program)));
  }
  return result;
}

std::variant<OBJProgram, ParseFailure> readModule(std::string sourceName, std::string_view text) {
  return readModule(std::move(sourceName), SourceText::fromString(std::string(text)));
}

OBJProgram parseOBJ(const std::string& fileName) {
  auto result = readModule(fileName, readFile(fileName));
  if (auto* failure = std::get_if<ParseFailure>(&result)) {
    std::cout << "parse error at " << engine::renderFailure(*failure) << '\n';
    return errorProgram();
  }
  return std::move(std::get<OBJProgram>(result));
}

}  // namespace objcafe
