// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/term_store.hpp"

namespace objcafe::normalise {

using VariableNames = std::unordered_set<std::string_view>;

/// Whether each symbol of a store names a variable, looked up once per symbol.
class VariableTable {
 public:
  VariableTable(const TermStore& store, const VariableNames& names)
      : store_(&store), names_(&names), state_(store.names.size(), kUnseen) {}

  /// True for a call without arguments named like a variable.
  bool isVariableLeaf(TermNode node) {
    return node.arity == 0 && !node.isVar() && isVariable(node.symbol());
  }

  /// The first variable leaf among the nodes [begin, end), or `end`.
  std::size_t findVariableLeaf(std::size_t begin, std::size_t end) {
    const TermNode* nodes = store_->nodes.data();
    while (begin < end && !isVariableLeaf(nodes[begin])) ++begin;
    return begin;
  }

  /// Turns the variable leaves among the nodes [begin, end) of `store` into variables;
  /// `store` has the symbols of the table's store.
  void markVariableLeaves(TermStore& store, std::size_t begin, std::size_t end) {
    TermNode* nodes = store.nodes.data();
    for (std::size_t i = begin; i < end; ++i) {
      if (isVariableLeaf(nodes[i])) nodes[i].symbolAndKind |= TermNode::kVarBit;
    }
  }

 private:
  enum : std::uint8_t { kUnseen, kVariable, kOther };

  bool isVariable(std::uint32_t symbol) {
    std::uint8_t& state = state_[symbol];
    if (state == kUnseen) state = names_->contains(store_->names[symbol]) ? kVariable : kOther;
    return state == kVariable;
  }

  const TermStore* store_;
  const VariableNames* names_;
  std::vector<std::uint8_t> state_;
};

}  // namespace objcafe::normalise
