// SPDX-License-Identifier: MIT
#include "objcafe/writers.hpp"
#include "writers/file_replacement.hpp"
#include "writers/module_text.hpp"

namespace objcafe {

void writeCafeOBJ(const std::string& fileName, const OBJProgram& program) {
  writers::replaceFile(
      fileName, [&](writers::TextBuffer& out) { writers::putCafeOBJ(out, program); });
}

void writeOBJ(const std::string& fileName, const OBJProgram& program) {
  writers::replaceFile(fileName, [&](writers::TextBuffer& out) { writers::putOBJ(out, program); });
}

}  // namespace objcafe
