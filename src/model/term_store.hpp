// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "model/name_ref.hpp"
#include "support/chunked_array.hpp"

namespace objcafe {

/// One node of a term in preorder: its name, whether it is a variable, and its shape. A
/// call with arguments is followed by them; a leaf tells how many calls its end closes, so
/// neither building nor walking a term needs a stack, however deep it nests.
struct TermNode {
  static constexpr std::uint32_t kVarBit = 0x8000'0000u;
  static constexpr std::uint32_t kCallBit = 0x4000'0000u;
  static constexpr std::uint32_t kMaxCloses = kCallBit - 1;

  NameRef name;
  std::uint32_t shape = 0;  // kVarBit, kCallBit, and for a leaf the calls it closes

  static TermNode leaf(NameRef name) { return {name, 0}; }
  static TermNode variable(NameRef name) { return {name, kVarBit}; }
  static TermNode call(NameRef name) { return {name, kCallBit}; }

  bool isVar() const { return (shape & kVarBit) != 0; }
  /// A call with at least one argument.
  bool hasArguments() const { return (shape & kCallBit) != 0; }
  std::uint32_t closes() const { return shape & kMaxCloses; }

  void markVariable() { shape |= kVarBit; }
  void setCloses(std::uint64_t closes) {
    if (closes > kMaxCloses) throw std::length_error("term nested too deep");
    shape = (shape & ~kMaxCloses) | static_cast<std::uint32_t>(closes);
  }
};

/// The nodes of many terms and the text their names are pieces of: the module text for a
/// read module, a text of its own for terms built in code. Shared between the values made
/// from it, it is never changed.
struct TermStore {
  ChunkedArray<TermNode> nodes;
  /// Keeps `text` valid.
  std::shared_ptr<const void> owner;
  std::string_view text;

  std::string_view nameOf(const TermNode& node) const { return node.name.in(text); }

  /// Index one past the last node of the subtree at `root`.
  std::size_t subtreeEnd(std::size_t root) const {
    std::uint64_t open = 0;
    for (std::size_t i = root;; ++i) {
      const TermNode& node = nodes[i];
      if (node.hasArguments()) {
        ++open;
      } else if (node.closes() >= open) {
        return i + 1;
      } else {
        open -= node.closes();
      }
    }
  }
};

/// Appends the subtree at `root` of `from` to `to`, each node as edit(node) leaves it. The
/// copy's last leaf closes just the calls of the subtree, whatever it closed before.
template <class Edit>
void appendSubtree(const TermStore& from, std::size_t root, ChunkedArray<TermNode>& to, Edit edit) {
  std::uint64_t open = 0;
  for (std::size_t i = root;; ++i) {
    TermNode node = from.nodes[i];
    edit(node);
    if (node.hasArguments()) {
      ++open;
    } else if (node.closes() >= open) {
      node.setCloses(open);
      to.append(node);
      return;
    } else {
      open -= node.closes();
    }
    to.append(node);
  }
}

}  // namespace objcafe
