// SPDX-License-Identifier: MIT
// Any bytes: the reader gives a model or a failure, and every model renders in both
// languages. Crashes, sanitizer reports and leaks are the findings.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = objcafe::readModule("fuzz.obj", text);
  if (auto* program = std::get_if<objcafe::OBJProgram>(&result)) {
    (void)objcafe::strCafeOBJ(*program);
    (void)objcafe::strOBJ(*program);
  } else {
    (void)objcafe::engine::renderFailure(std::get<objcafe::ParseFailure>(result));
  }
  return 0;
}
