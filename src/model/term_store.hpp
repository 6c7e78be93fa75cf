// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/symbol_interner.hpp"

namespace objcafe {

/// One node of a term in preorder: its name and how many argument subtrees follow it.
struct TermNode {
  static constexpr std::uint32_t kVarBit = 0x8000'0000u;

  std::uint32_t symbolAndKind;  // symbol index, with kVarBit set for a variable
  std::uint32_t arity;

  std::uint32_t symbol() const { return symbolAndKind & ~kVarBit; }
  bool isVar() const { return (symbolAndKind & kVarBit) != 0; }
};

/// Storage shared by many terms: nodes in preorder (a node is followed by its argument
/// subtrees) and the texts of the names. Eight bytes a node keeps modules of hundreds of
/// megabytes in memory comfortably; names are stored once per distinct text.
///
/// Immutable once it is shared. A pass that owns the only reference may change it in
/// place, which no one can observe.
class TermStore {
 public:
  std::vector<TermNode> nodes;
  /// symbol index -> name text; the texts live in `source` or in `ownedNames`.
  std::vector<std::string_view> names;
  /// Keeps alive the text that names point into (the module text, for parsed terms).
  std::shared_ptr<const void> source;
  std::deque<std::string> ownedNames;
  /// The interner that made the names, when it is kept: it knows every name of the store,
  /// so a pass adding names to a store it may change need not build one over them again.
  /// Whatever adds a name to a store that has one adds it through it.
  std::unique_ptr<SymbolInterner> interner;

  TermStore() = default;
  // The interner refers to the store it belongs to.
  TermStore(const TermStore&) = delete;
  TermStore& operator=(const TermStore&) = delete;

  std::string_view nameOf(const TermNode& node) const { return names[node.symbol()]; }

  /// Index one past the last node of the subtree at `root`. Linear, no recursion.
  std::size_t subtreeEnd(std::size_t root) const {
    std::size_t pending = 1;
    std::size_t i = root;
    while (pending != 0) {
      pending = pending - 1 + nodes[i].arity;
      ++i;
    }
    return i;
  }
};

/// A store with no nodes and the symbols of `from`: same indices, same texts. Texts that
/// `from` owns are copied, so the new store does not keep `from` alive; texts in `from`'s
/// source are shared with it. Once per symbol, whatever the number of nodes.
inline std::shared_ptr<TermStore> storeWithSymbolsOf(const TermStore& from) {
  auto to = std::make_shared<TermStore>();
  to->source = from.source;
  to->names = from.names;
  if (from.ownedNames.empty()) return to;

  struct OwnedText {
    std::uintptr_t begin;
    std::uintptr_t end;
    const std::string* copy;
  };
  std::vector<OwnedText> owned;
  owned.reserve(from.ownedNames.size());
  for (const std::string& text : from.ownedNames) {
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    owned.push_back({begin, begin + text.size(), &to->ownedNames.emplace_back(text)});
  }
  std::sort(owned.begin(), owned.end(),
            [](const OwnedText& a, const OwnedText& b) { return a.begin < b.begin; });
  // A name may be any piece of an owned text (a cut name is a prefix of one).
  for (std::string_view& name : to->names) {
    const auto at = reinterpret_cast<std::uintptr_t>(name.data());
    auto next = std::upper_bound(owned.begin(), owned.end(), at,
                                 [](std::uintptr_t a, const OwnedText& t) { return a < t.begin; });
    if (next == owned.begin()) continue;
    const OwnedText& text = *std::prev(next);
    if (at + name.size() <= text.end) {
      name = std::string_view(text.copy->data() + (at - text.begin), name.size());
    }
  }
  return to;
}

}  // namespace objcafe
