#include <algorithm>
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
  // Runs of about a million nodes, some megabytes of text each; where the roots of a list
  // lie in the store says how many nodes lie between them.
  constexpr std::size_t kNodesPerRun = std::size_t{1} << 20;
  constexpr std::size_t kEquationsPerRun = std::size_t{1} << 16;
  auto runEnd = [&](std::size_t begin) {
    std::size_t end = begin + 1;
    while (end < all.size() && end - begin < kEquationsPerRun
           && all[end].left - std::min(all[end].left, all[begin].left) < kNodesPerRun)
      ++end;
    return end;
  };
  renderInOrder(out, all.size(), runEnd, [&](TextBuffer& into, std::size_t begin, std::size_t end) {
    TermPrinter printer;
    for (std::size_t i = begin; i < end; ++i) {
      putEquation(into, printer, store, all[i].left, store, all[i].right);
    }
  });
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
