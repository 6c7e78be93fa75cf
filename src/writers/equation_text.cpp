// SPDX-License-Identifier: MIT
#include <cstddef>
#include <vector>

#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"
#include "writers/term_printer.hpp"

namespace objcafe {
namespace writers {
namespace {

void putEquation(TextBuffer& out, TermPrinter& printer, const TermStore& leftStore,
                 std::size_t left, const TermStore& rightStore, std::size_t right) {
  out.put("   eq ");
  printer.print(out, leftStore, left);
  out.put(" = ");
  printer.print(out, rightStore, right);
  out.put(" .\n");
}

}  // namespace

void putEquations(TextBuffer& out, const EquationList& equations) {
  const TermStore& store = *equations.store();
  TermPrinter printer;
  for (const EquationList::Roots& sides : equations.roots()) {
    putEquation(out, printer, store, sides.left, store, sides.right);
  }
}

}  // namespace writers

std::string strEqs(const EquationList& equations) {
  writers::TextBuffer out;
  writers::putEquations(out, equations);
  return std::move(out).take();
}

std::string strEq(const EqD& equation) {
  writers::TextBuffer out;
  writers::TermPrinter printer;
  writers::putEquation(out, printer, *equation.left.store(), equation.left.root(),
                       *equation.right.store(), equation.right.root());
  return std::move(out).take();
}

std::string strTerm(const Term& term) {
  writers::TextBuffer out;
  writers::TermPrinter printer;
  printer.print(out, *term.store(), term.root());
  return std::move(out).take();
}

}  // namespace objcafe
