// SPDX-License-Identifier: MIT
#include <memory>
#include <string>
#include <vector>

#include "model/model_access.hpp"
#include "normalise/variable_names.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {

// Copies a term, turning each leaf whose name is listed into a variable. The copy has its own
// nodes but shares the source's text and owner, so `term` stays unchanged.
Term fixT(const std::vector<std::string>& names, const Term& term) {
  const normalise::VariableNames variables(names);
  const TermStore& from = detail::ModelAccess::store(term);
  auto fixed = std::make_shared<TermStore>();
  fixed->owner = from.owner;
  fixed->text = from.text;
  appendSubtree(from, detail::ModelAccess::root(term), fixed->nodes, [&](TermNode& node) {
    if (!node.hasArguments() && variables.contains(from.nameOf(node))) node.markVariable();
  });
  // The copy began empty, so its root is node 0.
  return detail::ModelAccess::term(std::move(fixed), 0);
}

}  // namespace objcafe
