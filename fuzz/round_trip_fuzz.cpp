// SPDX-License-Identifier: MIT
// What objcafe writes, read again, translates to the same text: for the CafeOBJ writer and
// for the OBJ writer. A difference, or a text that does not read back, is a fault in a
// reader or a writer, except in the cases the languages cannot express, named below.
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

bool reads(const std::string& text) {
  return std::holds_alternative<objcafe::OBJProgram>(objcafe::readModule("probe", text));
}

// A variable written on the fly may have an empty name or sort, or a name or sort no
// declaration accepts (a lower-case name, a sort holding ':'); its declaration line then
// does not read back.
bool declaresEveryVariable(const objcafe::OBJProgram& program) {
  for (const objcafe::VariablePair& variable : program.variables) {
    if (!reads("obj P is var " + variable.name + " : " + variable.sort + " . endo")) return false;
  }
  return true;
}

// The OBJ sort line of a module without sorts, "   sorts  .", declares no sort, which OBJ
// cannot read.
bool cannotReadBack(const objcafe::OBJProgram& program, Writer write) {
  return (write == objcafe::strOBJ && program.sorts.empty()) || !declaresEveryVariable(program);
}

void checkRoundTrip(const objcafe::OBJProgram& program, Writer write, const char* language) {
  const std::string text = write(program);
  auto again = objcafe::readModule("again", text);
  const auto* reread = std::get_if<objcafe::OBJProgram>(&again);
  if (reread == nullptr) {
    if (cannotReadBack(program, write)) return;
    std::fprintf(stderr, "%s text does not read back:\n%s\n%s\n", language, text.c_str(),
                 objcafe::engine::renderFailure(std::get<objcafe::ParseFailure>(again)).c_str());
    std::abort();
  }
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
