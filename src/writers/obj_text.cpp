// SPDX-License-Identifier: MIT
#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"

namespace objcafe {
namespace writers {

// Renders a whole OBJ module, or one part of it, as text. The put functions append to a buffer the
// caller owns; the str functions run one of them on a fresh buffer and move the text out, so a
// part rendered alone reads as it does inside the module.
void putSorts(TextBuffer& out, const std::vector<std::string>& sorts) {
  putSortLine(out, sorts.size(), [&] {
    for (const std::string& sort : sorts) putSortName(out, sort);
  });
}

void putOBJ(TextBuffer& out, const OBJProgram& program) {
  putModuleOpening(out, OutputLanguage::OBJ, program.name);
  putSorts(out, program.sorts);
  // Sorts stand before the operators that name them, and variables before the equations that use
  // them.
  putOps(out, program.operators);
  putVars(out, program.variables);
  putEquations(out, program.equations);
  putModuleClosing(out, OutputLanguage::OBJ);
}

}  // namespace writers

std::string strOBJ(const OBJProgram& program) {
  TextBuffer out;
  writers::putOBJ(out, program);
  return std::move(out).take();
}

std::string strSorts(const std::vector<std::string>& sorts) {
  TextBuffer out;
  writers::putSorts(out, sorts);
  return std::move(out).take();
}

std::string strOps(const OperatorList& operators) {
  TextBuffer out;
  writers::putOps(out, operators);
  return std::move(out).take();
}

std::string strOp(const OpD& op) {
  TextBuffer out;
  writers::putOp(out, op);
  return std::move(out).take();
}

}  // namespace objcafe
