// SPDX-License-Identifier: MIT
// Any bytes, as a file read as OBJ is written: the translation read over windows of a few
// bytes writes exactly what the script of the whole text writes, with the same warnings, or
// reports the same failure. A file that starts with «mod!» is a module of the strict subset
// there, and gives what its model gives. Scripts whose «in» names an existing file are left
// out: the translation reads what that file defines, the script of one text cannot.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io/pause_point.hpp"
#include "objcafe/lint.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/script.hpp"
#include "objcafe/script_writers.hpp"
#include "objcafe/translate.hpp"
#include "objcafe/writers.hpp"
#include "script_fuzz_support.hpp"

namespace {

using objcafe::fuzz::failed;
using objcafe::fuzz::shown;

bool startsCafeOBJ(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n\r\v\f");
  return first != std::string_view::npos && text.substr(first).starts_with("mod!");
}

/// What the model of the whole text gives; empty when the file translation may differ.
std::string modelOf(const std::string& name, std::string_view text) {
  if (startsCafeOBJ(text)) {
    auto model = objcafe::readModule(name, text);
    if (auto* failure = std::get_if<objcafe::engine::ParseFailure>(&model)) return failed(*failure);
    return objcafe::strCafeOBJ(std::get<objcafe::OBJProgram>(model))
           + shown(objcafe::lintModule(name, text));
  }
  auto script = objcafe::readScript(name, text);
  if (auto* failure = std::get_if<objcafe::engine::ParseFailure>(&script)) return failed(*failure);
  if (objcafe::fuzz::readsExistingFile(std::get<objcafe::Script>(script), "/tmp")) return {};
  std::vector<objcafe::Warning> warnings;
  std::string written = objcafe::strCafeOBJ(std::get<objcafe::Script>(script), &warnings);
  return written + shown(warnings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Blocks of one byte up, chosen by the size so that the corpus's scripts stay whole.
  objcafe::io::testHooks.windowBlock = 1 + size % 61;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const std::string in = objcafe::fuzz::scratchName(".obj");
  static const std::string out = objcafe::fuzz::scratchName(".cafeobj");
  const std::string expected = modelOf(in, text);
  if (expected.empty()) return 0;
  std::ofstream(in, std::ios::binary | std::ios::trunc) << text;
  std::remove(out.c_str());

  std::string streamed;
  std::vector<objcafe::Warning> warnings;
  if (auto failure = objcafe::translateFile(in, out, &warnings, objcafe::OutputLanguage::CafeOBJ,
                                            nullptr, objcafe::InputMode::Full)) {
    streamed = failed(*failure);
  } else {
    std::ifstream written(out, std::ios::binary);
    streamed.assign(std::istreambuf_iterator<char>(written), {});
    streamed += shown(warnings);
  }
  if (streamed != expected) objcafe::fuzz::differ("streamed", streamed, expected);
  // A run leaves nothing behind; an input that fails keeps its files for a look.
  std::remove(in.c_str());
  std::remove(out.c_str());
  return 0;
}
