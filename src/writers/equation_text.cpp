// SPDX-License-Identifier: MIT
#include <cstddef>
#include <vector>

#include "objcafe/writers.hpp"
#include "writers/module_text.hpp"
#include "writers/render_in_order.hpp"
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
  const std::vector<EquationList::Roots>& all = equations.roots();
  auto render = [&](TextBuffer& into, std::size_t begin, std::size_t end) {
    TermPrinter printer;
    for (std::size_t i = begin; i < end; ++i) {
      putEquation(into, printer, store, all[i].left, store, all[i].right);
    }
  };
  // Where the roots lie says how many nodes the equations from one to another have, when
  // their sides lie one after the other, as a module read lays them out. Otherwise the text
  // is rendered here alone.
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].right <= all[i].left || (i + 1 < all.size() && all[i + 1].left <= all[i].right)) {
      render(out, 0, all.size());
      return;
    }
  }
  auto nodesOf = [&](std::size_t begin, std::size_t end) {
    return (end < all.size() ? all[end].left : store.nodes.size()) - all[begin].left;
  };
  // Runs of up to a million nodes, some megabytes of text. A bigger one is a single equation,
  // and is rendered here, straight into `out`, never held aside as a whole.
  constexpr std::size_t kNodesPerRun = std::size_t{1} << 20;
  auto runEnd = [&](std::size_t begin) {
    std::size_t end = begin + 1;
    while (end < all.size() && nodesOf(begin, end + 1) <= kNodesPerRun) ++end;
    return end;
  };
  auto mayRenderAside = [&](std::size_t begin, std::size_t end) {
    return nodesOf(begin, end) <= kNodesPerRun;
  };
  renderInOrder(out, all.size(), runEnd, mayRenderAside, render);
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
