// SPDX-License-Identifier: MIT
#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"

namespace objcafe {
namespace writers {

void putSorts(TextBuffer& out, const std::vector<std::string>& sorts) {
  // The keyword is plural for no sorts as for several; the line is written either way.
  out.put(sorts.size() == 1 ? "   sort " : "   sorts ");
  for (std::size_t i = 0; i < sorts.size(); ++i) {
    if (i != 0) out.put(' ');
    out.put(sorts[i]);
    out.checkpoint();
  }
  out.put(" .\n");
}

void putOBJ(TextBuffer& out, const OBJProgram& program) {
  out.put("obj ");
  out.put(program.name);
  out.put(" is \n");
  putSorts(out, program.sorts);
  putOps(out, program.operators);
  putVars(out, program.variables);
  putEquations(out, program.equations);
  out.put("endo");
}

}  // namespace writers

std::string strOBJ(const OBJProgram& program) {
  writers::TextBuffer out;
  writers::putOBJ(out, program);
  return std::move(out).take();
}

std::string strSorts(const std::vector<std::string>& sorts) {
  writers::TextBuffer out;
  writers::putSorts(out, sorts);
  return std::move(out).take();
}

std::string strOps(const OperatorList& operators) {
  writers::TextBuffer out;
  writers::putOps(out, operators);
  return std::move(out).take();
}

std::string strOp(const OpD& op) {
  writers::TextBuffer out;
  writers::putOp(out, op);
  return std::move(out).take();
}

}  // namespace objcafe
