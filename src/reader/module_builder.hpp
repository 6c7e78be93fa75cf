// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/large_pages.hpp"
#include "model/term_store.hpp"
#include "objcafe/engine/message_token.hpp"
#include "objcafe/source_text.hpp"
#include "reader/element_lists.hpp"

namespace objcafe::reader {

/// Collects the term nodes of one module while it is read. Names are interned as views into
/// the module text, which the store keeps alive.
class ModuleBuilder {
 public:
  /// `reserve`: whether to reserve node storage for the whole text up front.
  /// `reserve`: whether to reserve node storage for the text from offset `from` on.
  explicit ModuleBuilder(const SourceText& text, bool reserve = true, std::size_t from = 0)
      : text_(text), store_(std::make_shared<TermStore>()), interner_(*store_) {
    // A node takes at least two bytes of text (a name and what ends it). Reserving for
    // that many costs address space only, and spares copying the nodes as they grow.
    if (reserve) {
      reserveOnLargePages(store_->nodes, (text.bytes.size() - from) / 2 + 1);
      interner_.reserve((text.bytes.size() - from) / 256);
    }
    store_->source = text.owner;
  }
  ModuleBuilder(const ModuleBuilder&) = delete;
  ModuleBuilder& operator=(const ModuleBuilder&) = delete;

  const SourceText& text() const { return text_; }

  std::size_t nodeCount() const { return store_->nodes.size(); }

  /// Adds a node with no arguments yet; returns its index.
  std::size_t addNode(std::string_view name) {
    store_->nodes.push_back({interner_.internView(name), 0});
    return store_->nodes.size() - 1;
  }

  void setArity(std::size_t node, std::uint64_t arity) {
    if (arity > UINT32_MAX) throw std::length_error("too many arguments in one term");
    store_->nodes[node].arity = static_cast<std::uint32_t>(arity);
  }

  /// The store, which keeps the interner for the passes after reading.
  std::shared_ptr<TermStore> takeStore() {
    store_->interner = std::make_unique<SymbolInterner>(std::move(interner_));
    return std::move(store_);
  }

  /// Appends the nodes and declarations of a later part of the same module text, read by
  /// a builder of its own: its symbols are interned here again and its roots shifted.
  void absorb(std::unique_ptr<ModuleBuilder> later) {
    const std::shared_ptr<TermStore> from = later->takeStore();
    ElementLists more = std::move(later->lists);
    later.reset();
    from->interner.reset();  // no longer needed, and freed before this store grows

    std::vector<std::uint32_t> symbolOf;
    symbolOf.reserve(from->names.size());
    for (std::string_view name : from->names) symbolOf.push_back(interner_.internView(name));
    std::vector<TermNode>& nodes = store_->nodes;
    const std::size_t base = nodes.size();
    reserveOnLargePages(nodes, base + from->nodes.size());
    // Block by block, each handed back once copied: the part never sits in memory twice.
    constexpr std::size_t kBlock = std::size_t{1} << 18;
    for (std::size_t begin = 0; begin < from->nodes.size(); begin += kBlock) {
      const std::size_t end = std::min(begin + kBlock, from->nodes.size());
      for (std::size_t i = begin; i < end; ++i) {
        const TermNode node = from->nodes[i];
        nodes.push_back(
            {(node.symbolAndKind & TermNode::kVarBit) | symbolOf[node.symbol()], node.arity});
      }
      releaseWholePages(from->nodes.data() + begin, (end - begin) * sizeof(TermNode));
    }
    for (const EquationList::Roots roots : more.equations)
      lists.equations.push_back({roots.left + base, roots.right + base});
    auto append = [](auto& to, auto& rest) {
      to.insert(
          to.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    };
    append(lists.sorts, more.sorts);
    append(lists.operators, more.operators);
    append(lists.variables, more.variables);
  }

  /// Where a later part of the module is to be read on another thread, if anywhere: an
  /// offset at which an element very likely starts. Set for big modules.
  // NOLINTNEXTLINE(misc-non-private-member-variables-in-classes): set by the module reader
  std::size_t laterPartFrom = 0;

  /// The module's declarations read so far: declarations add to them as they are read,
  /// rather than each passing up lists of its own.
  // NOLINTNEXTLINE(misc-non-private-member-variables-in-classes): the module rules' own state
  ElementLists lists;

  /// Scratch space of the term rule, kept here so reading a term allocates nothing.
  struct OpenCall {
    std::size_t node;
    std::uint64_t arity;
  };
  // NOLINTNEXTLINE(misc-non-private-member-variables-in-classes): the term rule's own state
  std::vector<OpenCall> openCalls;

  /// Where a module element that failed without failure tracking started, and how to read
  /// it again with tracking. Every element but the first follows a declaration whose last
  /// character was consumed, so its failure is the failure of the whole module and only
  /// that element needs reading again.
  struct FailedElement {
    std::size_t offset = 0;
    engine::TrackedFailure (*retrack)(const SourceText& text, std::size_t offset) = nullptr;
  };
  // NOLINTNEXTLINE(misc-non-private-member-variables-in-classes): set by the module rules
  FailedElement failedElement;

 private:
  SourceText text_;
  std::shared_ptr<TermStore> store_;
  SymbolInterner interner_;
};

}  // namespace objcafe::reader
