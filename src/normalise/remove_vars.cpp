// SPDX-License-Identifier: MIT
#include <memory>
#include <string_view>

#include "model/model_access.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {

Term removeVars(const Term& term) {
  const TermStore& from = detail::ModelAccess::store(term);
  // A cut name is a piece of the same text.
  auto cut = std::make_shared<TermStore>();
  cut->owner = from.owner;
  cut->text = from.text;
  appendSubtree(from, detail::ModelAccess::root(term), cut->nodes, [&](TermNode& node) {
    if (node.isVar()) return;
    const std::size_t colon = from.nameOf(node).find(':');
    if (colon != std::string_view::npos) node.name = node.name.prefix(colon);
  });
  return detail::ModelAccess::term(std::move(cut), 0);
}

}  // namespace objcafe
