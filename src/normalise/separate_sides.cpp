// SPDX-License-Identifier: MIT
#include "normalise/separate_sides.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace objcafe::normalise {
namespace {

// Whether the sides of roots [begin, end) lie one after the other; where the last of them
// ends, or nothing when they do not.
std::optional<std::size_t> sidesFollowOneAnother(const TermStore& store,
                                                 const std::vector<EquationList::Roots>& roots,
                                                 std::size_t begin, std::size_t end) {
  std::size_t free = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (roots[i].left < free) return std::nullopt;
    const std::size_t leftEnd = store.subtreeEnd(roots[i].left);
    if (roots[i].right < leftEnd) return std::nullopt;
    free = store.subtreeEnd(roots[i].right);
  }
  return free;
}

// The same for all the roots.
bool sidesFollowOneAnother(const TermStore& store, const std::vector<EquationList::Roots>& roots) {
  return sidesFollowOneAnother(store, roots, 0, roots.size()).has_value();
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
