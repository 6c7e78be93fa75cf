// SPDX-License-Identifier: MIT
#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"

namespace objcafe {
namespace writers {

// Renders a program model, or a single part of it, as CafeOBJ text. The put functions append to a
// buffer the caller owns, so putCafeOBJ can chain them into one module; each str function runs one
// of them on a fresh buffer and returns the text.
void putCSort(TextBuffer& out, std::string_view sort) {
  out.put("   [");
  out.put(sort);
  out.put("]\n");
  out.checkpoint();
}

void putCSorts(TextBuffer& out, const std::vector<std::string>& sorts) {
  // Sorts "A" and "B" give "   [A]\n   [B]\n"; an empty list writes nothing.
  for (const std::string& sort : sorts) putCSort(out, sort);
}

void putCafeOBJ(TextBuffer& out, const OBJProgram& program) {
  putModuleOpening(out, OutputLanguage::CafeOBJ, program.name);
  // Sorts precede the operators that name them, as CafeOBJ needs.
  putCSorts(out, program.sorts);
  putCOps(out, program.operators);
  putVars(out, program.variables);
  putEquations(out, program.equations);
  putModuleClosing(out, OutputLanguage::CafeOBJ);
}

}  // namespace writers

std::string strCafeOBJ(const OBJProgram& program) {
  TextBuffer out;
  writers::putCafeOBJ(out, program);
  return std::move(out).take();
}

std::string strCSorts(const std::vector<std::string>& sorts) {
  TextBuffer out;
  writers::putCSorts(out, sorts);
  return std::move(out).take();
}

std::string strCOps(const OperatorList& operators) {
  TextBuffer out;
  writers::putCOps(out, operators);
  return std::move(out).take();
}

std::string strCOp(const OpD& op) {
  TextBuffer out;
  writers::putCOp(out, op);
  return std::move(out).take();
}

}  // namespace objcafe
