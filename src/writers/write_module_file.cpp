// SPDX-License-Identifier: MIT
#include "io/file_replacement.hpp"
#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"

namespace objcafe {

// Writes a program to a named file: io::replaceFile supplies a TextBuffer, and the callback fills
// it with the text in the chosen syntax.
void writeCafeOBJ(const std::string& fileName, const OBJProgram& program) {
  io::replaceFile(fileName, [&](TextBuffer& out) { writers::putCafeOBJ(out, program); });
}

void writeOBJ(const std::string& fileName, const OBJProgram& program) {
  io::replaceFile(fileName, [&](TextBuffer& out) { writers::putOBJ(out, program); });
}

}  // namespace objcafe
