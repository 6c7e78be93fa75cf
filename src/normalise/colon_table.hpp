// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/term_store.hpp"

namespace objcafe::normalise {

/// Where the first ':' of each symbol's name is, looked up once per symbol of a store.
class ColonTable {
 public:
  static constexpr std::uint32_t kNoColon = UINT32_MAX;

  explicit ColonTable(const TermStore& store)
      : store_(&store), colonAt_(store.names.size(), kUnseen) {}

  /// The offset of the first ':' in the name of `symbol`, or kNoColon.
  /// Looks further names up in `sameSymbols`, a store with the symbols of the first one.
  void rebind(const TermStore& sameSymbols) { store_ = &sameSymbols; }

  /// Symbols added to the store later are cut names, which hold none.
  std::uint32_t colonOf(std::uint32_t symbol) {
    if (symbol >= colonAt_.size()) return kNoColon;
    std::uint32_t& at = colonAt_[symbol];
    if (at == kUnseen) at = find(store_->names[symbol]);
    return at;
  }

  /// True for a call whose name holds a ':'. Variables are resolved already and never are.
  bool isColonCall(TermNode node) { return !node.isVar() && colonOf(node.symbol()) != kNoColon; }

 private:
  static constexpr std::uint32_t kUnseen = UINT32_MAX - 1;

  static std::uint32_t find(std::string_view name) {
    const std::size_t at = name.find(':');
    if (at == std::string_view::npos) return kNoColon;
    if (at >= kUnseen) throw std::length_error("name too long");
    return static_cast<std::uint32_t>(at);
  }

  const TermStore* store_;
  std::vector<std::uint32_t> colonAt_;
};

}  // namespace objcafe::normalise
