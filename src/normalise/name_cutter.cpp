// SPDX-License-Identifier: MIT
#include "normalise/name_cutter.hpp"

namespace objcafe::normalise {
namespace {

constexpr std::uint32_t kNotCutYet = UINT32_MAX;

}  // namespace

NameCutter::NameCutter(TermStore& store, ColonTable& colons)
    : store_(store), colons_(colons), cutOf_(store.names.size(), kNotCutYet) {}

void NameCutter::cutRange(std::size_t begin, std::size_t end) {
  TermNode* nodes = store_.nodes.data();
  for (std::size_t i = begin; i < end; ++i) {
    if (colons_.isColonCall(nodes[i])) nodes[i].symbolAndKind = cutSymbol(nodes[i].symbol());
  }
}

std::uint32_t NameCutter::cutSymbol(std::uint32_t symbol) {
  std::uint32_t& cut = cutOf_[symbol];
  if (cut == kNotCutYet) {
    // The one the store was made with, or one built on first need: most modules have
    // nothing to cut.
    if (!store_.interner) store_.interner = std::make_unique<SymbolInterner>(store_);
    const std::string_view name = store_.names[symbol];
    cut = store_.interner->internView(name.substr(0, colons_.colonOf(symbol)));
  }
  return cut;
}

}  // namespace objcafe::normalise
