#include "normalise/separate_sides.hpp"

#include <utility>

namespace objcafe::normalise {
namespace {

bool sidesFollowOneAnother(const TermStore& store, const std::vector<EquationList::Roots>& roots,
                           const std::vector<std::size_t>& leftEnds) {
  std::size_t free = 0;
  for (std::size_t k = 0; k < roots.size(); ++k) {
    if (roots[k].left < free || roots[k].right < leftEnds[k]) return false;
    free = store.subtreeEnd(roots[k].right);
  }
  return true;
}

SeparateSides copySides(const TermStore& from, const std::vector<EquationList::Roots>& roots,
                        const std::vector<std::size_t>& leftEnds) {
  SeparateSides copy{storeWithSymbolsOf(from), {}, {}};
  copy.roots.reserve(roots.size());
  copy.leftEnds.reserve(roots.size());
  std::vector<TermNode>& nodes = copy.store->nodes;
  nodes.reserve(from.nodes.size());  // exact for a store that holds just these equations
  auto append = [&](std::size_t begin, std::size_t end) {
    const std::size_t at = nodes.size();
    nodes.insert(nodes.end(), from.nodes.begin() + static_cast<std::ptrdiff_t>(begin),
                 from.nodes.begin() + static_cast<std::ptrdiff_t>(end));
    return at;
  };
  for (std::size_t k = 0; k < roots.size(); ++k) {
    const std::size_t left = append(roots[k].left, leftEnds[k]);
    copy.leftEnds.push_back(nodes.size());
    const std::size_t right = append(roots[k].right, from.subtreeEnd(roots[k].right));
    copy.roots.push_back({left, right});
  }
  return copy;
}

}  // namespace

SeparateSides takeSeparateSides(EquationList equations, std::vector<std::size_t> leftEnds) {
  std::shared_ptr<const TermStore> store = equations.store();
  std::vector<EquationList::Roots> roots = equations.roots();
  equations = EquationList();  // so that `store` counts the callers' references only
  if (store.use_count() == 1 && sidesFollowOneAnother(*store, roots, leftEnds)) {
    // Nobody else can observe the store, and it was built as a mutable TermStore.
    return {std::const_pointer_cast<TermStore>(std::move(store)), std::move(roots),
            std::move(leftEnds)};
  }
  return copySides(*store, roots, leftEnds);
}

}  // namespace objcafe::normalise
