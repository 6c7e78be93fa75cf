// SPDX-License-Identifier: MIT
#include "objcafe/translate.hpp"

#include <utility>
#include <variant>

#include "io/out_of_memory.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"

namespace objcafe {

std::optional<engine::ParseFailure> translateFile(const std::string& inputName,
                                                  const std::string& outputName) {
  auto result = io::reportingOutOfMemory(
      "readModule", inputName, [&] { return readModule(inputName, readFile(inputName)); });
  if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
  refuseOverwritingInput(inputName, outputName);
  writeCafeOBJ(outputName, std::get<OBJProgram>(result));
  return std::nullopt;
}

std::optional<engine::ParseFailure> checkFile(const std::string& inputName) {
  auto result = io::reportingOutOfMemory(
      "readModule", inputName, [&] { return readModule(inputName, readFile(inputName)); });
  if (auto* failure = std::get_if<ParseFailure>(&result)) return std::move(*failure);
  return std::nullopt;
}

}  // namespace objcafe
