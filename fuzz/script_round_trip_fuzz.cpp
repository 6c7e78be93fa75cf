// SPDX-License-Identifier: MIT
// Any script that parses, written as OBJ by the file translation (--to obj) and that text
// translated to CafeOBJ, gives the CafeOBJ and the warnings of the script itself; the OBJ is
// the text read, and its translation warns as the CafeOBJ one does. A difference is a fault
// of the reader or of a writer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "objcafe/script.hpp"
#include "objcafe/script_writers.hpp"
#include "objcafe/translate.hpp"
#include "script_fuzz_support.hpp"

namespace {

using objcafe::fuzz::differ;
using objcafe::fuzz::shown;

/// The CafeOBJ of `script` with its warnings, as one text.
std::string cafeOBJ(const objcafe::Script& script) {
  std::vector<objcafe::Warning> warnings;
  std::string text = objcafe::strCafeOBJ(script, &warnings);
  return text + "\n--- warnings:\n" + shown(warnings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const std::string in = objcafe::fuzz::scratchName(".obj");
  auto first = objcafe::readScript(in, text);
  const auto* script = std::get_if<objcafe::Script>(&first);
  if (script == nullptr || objcafe::fuzz::readsExistingFile(*script, "/tmp")) return 0;
  const std::string expected = cafeOBJ(*script);

  std::ofstream(in, std::ios::binary | std::ios::trunc) << text;
  std::ostringstream obj;
  std::vector<objcafe::Warning> objWarnings;
  if (auto failure = objcafe::translateFile(
          in, obj, "obj", &objWarnings, objcafe::OutputLanguage::OBJ, nullptr,
          objcafe::InputMode::Full)) {
    differ("the OBJ translation fails", objcafe::fuzz::failed(*failure), "a translation");
  }
  std::remove(in.c_str());
  if (obj.str() != text) differ("OBJ written", obj.str(), std::string(text));

  auto second = objcafe::readScript(in, obj.str());
  const auto* again = std::get_if<objcafe::Script>(&second);
  if (again == nullptr) {
    differ("the OBJ does not read back",
           objcafe::fuzz::failed(std::get<objcafe::engine::ParseFailure>(second)), "a script");
  }
  const std::string roundTrip = cafeOBJ(*again);
  if (roundTrip != expected) differ("CafeOBJ of the OBJ", roundTrip, expected);
  const std::string objShown =
      std::string(objcafe::strCafeOBJ(*script)) + "\n--- warnings:\n" + shown(objWarnings);
  if (objShown != expected) differ("warnings of the OBJ translation", objShown, expected);
  return 0;
}
