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
  const TermStore& store = *program.equations.store();
  normalise::ColonTable colons(store);
  FirstOccurrences found(store.names.size());
  bool anyColon = false;

  for (const EquationList::Roots& roots : program.equations.roots()) {
    normalise::visitSubtree(store, roots.left, [&](TermNode node) {
      if (!colons.isColonCall(node)) return;
      anyColon = true;
      if (node.arity == 0) {
        found.add(node.symbol(), store.nameOf(node), colons.colonOf(node.symbol()));
      }
    });
  }
  if (!anyColon) return program;

  // Extracted from the names as read, before any is cut.
  program.variables.insert(program.variables.end(), std::make_move_iterator(found.pairs().begin()),
                           std::make_move_iterator(found.pairs().end()));

  TermStore& writable = normalise::separateSides(program.equations);
  colons.rebind(writable);  // the store read so far may be gone
  normalise::NameCutter cutter(writable, colons);
  for (const EquationList::Roots& roots : program.equations.roots()) cutter.cutSubtree(roots.left);
  return program;
}

}  // namespace objcafe
