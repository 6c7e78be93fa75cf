#include "normalise/separate_sides.hpp"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace objcafe::normalise {
namespace {

bool sidesFollowOneAnother(const TermStore& store, const std::vector<EquationList::Roots>& roots) {
  std::size_t free = 0;
  for (const EquationList::Roots& sides : roots) {
    if (sides.left < free) return false;
    const std::size_t leftEnd = store.subtreeEnd(sides.left);
    if (sides.right < leftEnd) return false;
    free = store.subtreeEnd(sides.right);
  }
  return true;
}

EquationList copySides(const TermStore& from, const std::vector<EquationList::Roots>& roots) {
  std::shared_ptr<TermStore> copy = storeWithSymbolsOf(from);
  std::vector<EquationList::Roots> copyRoots;
  copyRoots.reserve(roots.size());
  std::vector<TermNode>& nodes = copy->nodes;
  nodes.reserve(from.nodes.size());  // exact for a store that holds just these equations
  auto append = [&](std::size_t root) {
    const std::size_t at = nodes.size();
    nodes.insert(nodes.end(), from.nodes.begin() + static_cast<std::ptrdiff_t>(root),
                 from.nodes.begin() + static_cast<std::ptrdiff_t>(from.subtreeEnd(root)));
    return at;
  };
  for (const EquationList::Roots& sides : roots) {
    const std::size_t left = append(sides.left);
    copyRoots.push_back({left, append(sides.right)});
  }
  return EquationList(std::move(copy), std::move(copyRoots));
}

}  // namespace

TermStore& separateSides(EquationList& equations) {
  // The list's own reference is the only one: nobody else can observe a change.
  if (equations.store().use_count() != 1
      || !sidesFollowOneAnother(*equations.store(), equations.roots())) {
    equations = copySides(*equations.store(), equations.roots());
  }
  // Every store is made as a mutable TermStore; only the handles are const.
  return const_cast<TermStore&>(*equations.store());
}

}  // namespace objcafe::normalise
