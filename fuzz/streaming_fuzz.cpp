// SPDX-License-Identifier: MIT
// Any bytes, as a module file: the translation read over small windows writes
// exactly what the model of the whole text renders, with the same warnings, or reports the
// same failure.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io/pause_point.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/writers.hpp"

namespace {

std::string shown(const std::vector<objcafe::Warning>& warnings) {
  std::string out;
  for (const objcafe::Warning& warning : warnings) {
    out += objcafe::engine::renderPosition(warning.position) + " byte "
           + std::to_string(warning.position.offset) + ": " + warning.message + "\n";
  }
  return out;
}

// The byte offset too: diagnostics find the source line by it.
std::string failed(const objcafe::ParseFailure& failure) {
  return objcafe::engine::renderFailure(failure) + " byte "
         + std::to_string(failure.position.offset);
}

const std::string& scratchName(const char* suffix) {
  static const std::string base = "/tmp/objcafe-streaming-fuzz-" + std::to_string(::getpid());
  static std::string in = base + ".obj";
  static std::string out = base + ".cafeobj";
  return suffix[0] == 'i' ? in : out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Blocks of one byte up, chosen by the size so that the corpus's modules stay whole.
  objcafe::io::testHooks.windowBlock = 1 + size % 61;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string& in = scratchName("in");
  const std::string& out = scratchName("out");
  std::ofstream(in, std::ios::binary | std::ios::trunc) << text;
  std::remove(out.c_str());

  std::string expected;
  auto model = objcafe::readModule(in, text);
  if (auto* failure = std::get_if<objcafe::ParseFailure>(&model)) {
    expected = failed(*failure);
  } else {
    expected = objcafe::strCafeOBJ(std::get<objcafe::OBJProgram>(model))
               + shown(objcafe::lintModule(in, text));
  }

  std::string streamed;
  std::vector<objcafe::Warning> warnings;
  if (auto failure = objcafe::translateFile(in, out, &warnings)) {
    streamed = failed(*failure);
  } else {
    std::ifstream written(out, std::ios::binary);
    streamed.assign(std::istreambuf_iterator<char>(written), {});
    streamed += shown(warnings);
  }
  if (streamed != expected) {
    const std::string report = "streamed:\n" + streamed + "\nexpected:\n" + expected + "\n";
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::abort();
  }
  // A run leaves nothing behind; an input that fails keeps its files for a look.
  std::remove(in.c_str());
  std::remove(out.c_str());
  return 0;
}
