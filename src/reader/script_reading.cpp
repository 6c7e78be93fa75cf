// SPDX-License-Identifier: MIT
#include <utility>

#include "engine/run_reader.hpp"
#include "model/script_builder.hpp"
#include "objcafe/script.hpp"
#include "reader/element_reader.hpp"
#include "reader/script_reader.hpp"

namespace objcafe {

// Feeds the items of a text held whole in memory to a builder as they are read, and gives either
// the finished script or the first failure.
std::variant<Script, engine::ParseFailure> readScript(std::string sourceName,
                                                      std::string_view text) {
  // Not moved from here: the failure branch still needs the name.
  Script::Builder builder(sourceName);
  reader::WholeText input(text);
  if (auto failure = reader::script::readScriptItems(input, builder)) {
    return engine::makeFailure(*failure, std::move(sourceName), text);
  }
  // Reached only when the text ended at the top level, with no module left open.
  return std::move(builder).build();
}

}  // namespace objcafe
