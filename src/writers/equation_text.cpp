// SPDX-License-Identifier: MIT
#include <cstddef>
#include <vector>

#include "model/model_access.hpp"
#include "objcafe/writers.hpp"
#include "writers/equation_line.hpp"
#include "writers/module_text.hpp"
#include "writers/term_printer.hpp"

namespace objcafe {
namespace writers {
namespace {

using detail::ModelAccess;

// Writes equations and single terms as text. Listed and standalone equations both pass through
// putEquation, which sets two terms between the fixed parts of the line. It takes a store for each
// side because the callers keep their terms differently.
void putEquation(TextBuffer& out, const TermStore& leftStore, std::size_t left,
                 const TermStore& rightStore, std::size_t right) {
  putEquationStart(out);
  putTerm(out, leftStore, left);
  putEqualsSign(out);
  putTerm(out, rightStore, right);
  putEquationEnd(out);
}

}  // namespace

void putEquations(TextBuffer& out, const EquationList& equations) {
  const EquationStore& store = ModelAccess::store(equations);
  for (std::size_t i = 0; i < store.roots.size(); ++i) {
    // Both roots index the list's one term store, hence the same store twice.
    putEquation(out, store.terms, store.roots[i].left, store.terms, store.roots[i].right);
  }
}

}  // namespace writers

std::string strEqs(const EquationList& equations) {
  TextBuffer out;
  writers::putEquations(out, equations);
  return std::move(out).take();
}

std::string strEq(const EqD& equation) {
  TextBuffer out;
  // Each side is a Term of its own, so its root must go with that side's store.
  writers::putEquation(
      out, detail::ModelAccess::store(equation.left), detail::ModelAccess::root(equation.left),
      detail::ModelAccess::store(equation.right), detail::ModelAccess::root(equation.right));
  return std::move(out).take();
}

std::string strTerm(const Term& term) {
  TextBuffer out;
  // No equation parts are put around the term here.
  writers::putTerm(out, detail::ModelAccess::store(term), detail::ModelAccess::root(term));
  return std::move(out).take();
}

}  // namespace objcafe
