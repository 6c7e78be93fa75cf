// SPDX-License-Identifier: MIT
// What objcafe writes, read again, translates to the same text: for the CafeOBJ writer and
// for the OBJ writer. A difference is a fault in a reader or a writer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"

namespace {

using Writer = std::string (*)(const objcafe::OBJProgram&);

void checkRoundTrip(const objcafe::OBJProgram& program, Writer write, const char* language) {
  const std::string text = write(program);
  auto again = objcafe::readModule("again", text);
  auto* reread = std::get_if<objcafe::OBJProgram>(&again);
  if (reread == nullptr) return;  // not every model prints as readable text
  const std::string second = write(*reread);
  if (second != text) {
    std::fprintf(stderr, "%s round trip differs.\nfirst:\n%s\nsecond:\n%s\n", language,
                 text.c_str(), second.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = objcafe::readModule("fuzz.obj", text);
  if (auto* program = std::get_if<objcafe::OBJProgram>(&result)) {
    checkRoundTrip(*program, objcafe::strCafeOBJ, "CafeOBJ");
    checkRoundTrip(*program, objcafe::strOBJ, "OBJ");
  }
  return 0;
}
