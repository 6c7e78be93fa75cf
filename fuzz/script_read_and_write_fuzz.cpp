// SPDX-License-Identifier: MIT
// Any bytes, read as OBJ is written: the script reader gives a script or a failure, and every
// script is written as CafeOBJ, with its warnings, and as OBJ, which is the text read. Crashes,
// sanitizer reports and leaks are the findings, and a script whose items do not make up its
// text or whose marks lie outside their item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "objcafe/diagnostic.hpp"
#include "objcafe/script.hpp"
#include "objcafe/script_writers.hpp"
#include "script_fuzz_support.hpp"

namespace {

void checkItems(const objcafe::Script& script) {
  std::string joined;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const objcafe::ItemView item = script.item(i);
    if (item.offset != joined.size()) {
      objcafe::fuzz::differ(
          "item offset", std::to_string(item.offset), std::to_string(joined.size()));
    }
    for (const objcafe::Mark& mark : item.marks) {
      if (mark.begin > mark.end || mark.end > item.text.size()) {
        objcafe::fuzz::differ("mark outside its item", std::string(item.text),
                              std::to_string(mark.begin) + ".." + std::to_string(mark.end));
      }
    }
    joined += item.text;
  }
  if (joined != script.text()) {
    objcafe::fuzz::differ("items joined", joined, std::string(script.text()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = objcafe::readScript("fuzz.obj", text);
  if (auto* failure = std::get_if<objcafe::engine::ParseFailure>(&result)) {
    (void)objcafe::renderDiagnostic(*failure, objcafe::excerptOf(text, failure->position));
    return 0;
  }
  const objcafe::Script& script = std::get<objcafe::Script>(result);
  checkItems(script);
  std::vector<objcafe::Warning> warnings;
  (void)objcafe::strCafeOBJ(script, &warnings);
  for (const objcafe::Warning& warning : warnings) (void)objcafe::renderDiagnostic(warning);
  if (objcafe::strOBJ(script) != text) {
    objcafe::fuzz::differ("OBJ written", objcafe::strOBJ(script), std::string(text));
  }
  return 0;
}
