// SPDX-License-Identifier: MIT
#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/term_store.hpp"
#include "normalise/colon_table.hpp"
#include "normalise/name_cutter.hpp"
#include "normalise/on_the_fly_pair.hpp"
#include "normalise/preorder.hpp"
#include "normalise/separate_sides.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

/// The on-the-fly declarations in order of first occurrence. A pair is a function of the
/// leaf's whole name, so a repeat is caught by symbol; the text check covers stores that
/// hold one text under two symbols.
class FirstOccurrences {
 public:
  explicit FirstOccurrences(std::size_t symbolCount) : seen_(symbolCount, false) {}

  void add(std::uint32_t symbol, std::string_view name, std::size_t colon) {
    if (seen_[symbol]) return;
    seen_[symbol] = true;
    if (texts_.insert(name).second) pairs_.push_back(normalise::onTheFlyPair(name, colon));
  }

  std::vector<VariablePair>& pairs() { return pairs_; }

 private:
  std::vector<bool> seen_;
  std::unordered_set<std::string_view> texts_;
  std::vector<VariablePair> pairs_;
};

}  // namespace

OBJProgram fixCObjVars(OBJProgram program) {
  normalise::ColonTable colons(*program.equations.store());
  // Up to the first left side with a name to cut there is nothing to do; most modules have
  // none at all and are given back as they came.
  std::size_t first = 0;
  {
    const TermStore& read = *program.equations.store();
    const std::vector<EquationList::Roots>& roots = program.equations.roots();
    auto hasColonCall = [&](std::size_t root) {
      bool found = false;
      normalise::visitSubtree(
          read, root, [&](TermNode node) { found |= colons.isColonCall(node); });
      return found;
    };
    while (first < roots.size() && !hasColonCall(roots[first].left)) ++first;
    if (first == roots.size()) return program;
  }

  TermStore& store = normalise::separateSides(program.equations);
  colons.rebind(store);  // the store read so far may be gone
  FirstOccurrences found(store.names.size());
  normalise::NameCutter cutter(store, colons);
  const std::vector<EquationList::Roots>& roots = program.equations.roots();
  for (std::size_t i = first; i < roots.size(); ++i) {
    // Each name is taken as read, before it is cut.
    cutter.cutSubtree(roots[i].left, [&](TermNode call) {
      if (call.arity == 0) {
        found.add(call.symbol(), store.nameOf(call), colons.colonOf(call.symbol()));
      }
    });
  }
  program.variables.insert(program.variables.end(), std::make_move_iterator(found.pairs().begin()),
                           std::make_move_iterator(found.pairs().end()));
  return program;
}

}  // namespace objcafe
