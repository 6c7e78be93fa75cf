// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/term_store.hpp"
#include "objcafe/source_text.hpp"
#include "reader/element_lists.hpp"
#include "reader/module_sink.hpp"

namespace objcafe::reader {

/// Builds the model of one module from what the grammar reads. Term names are interned
/// as views into the module text, which the store keeps alive.
class ModuleBuilder : public ModuleSink {
 public:
  explicit ModuleBuilder(const SourceText& text)
      : store_(std::make_shared<TermStore>()), interner_(*store_) {
    store_->source = text.owner;
  }
  ModuleBuilder(const ModuleBuilder&) = delete;
  ModuleBuilder& operator=(const ModuleBuilder&) = delete;

  void moduleName(std::string_view name) { name_ = name; }
  void sorts(std::span<const std::string_view> names) {
    lists.sorts.insert(lists.sorts.end(), names.begin(), names.end());
  }
  void variables(std::span<const std::string_view> names, std::string_view sort) {
    for (std::string_view name : names)
      lists.variables.push_back({std::string(name), std::string(sort)});
  }
  void operatorDecl(const OperatorView& op) {
    std::vector<std::string> rank(op.arguments.begin(), op.arguments.end());
    rank.emplace_back(op.result);
    lists.operators.push_back(
        {std::string(op.name), false, std::move(rank), {op.strategy.begin(), op.strategy.end()}});
  }

  // An equation read again after an unfinished attempt starts from where that one did.
  void equationStart() {
    store_->nodes.resize(equationNodes_);
    open_.clear();
    left_ = equationNodes_;
  }
  void equalsSign() { right_ = store_->nodes.size(); }
  void equationEnd() {
    lists.equations.push_back({left_, right_});
    equationNodes_ = store_->nodes.size();
  }

  void leaf(std::string_view name) { addNode(name); }
  void callStart(std::string_view name) { open_.push_back(addNode(name)); }
  void callEnd(std::uint64_t arity) {
    store_->nodes[open_.back()].arity = static_cast<std::uint32_t>(arity);
    open_.pop_back();
  }

  std::string_view name() const { return name_; }

  /// The store, which keeps the interner for the passes after reading.
  std::shared_ptr<TermStore> takeStore() {
    store_->interner = std::make_unique<SymbolInterner>(std::move(interner_));
    return std::move(store_);
  }

  /// The module's declarations read so far.
  // NOLINTNEXTLINE(misc-non-private-member-variables-in-classes): handed on whole
  ElementLists lists;

 private:
  std::size_t addNode(std::string_view name) {
    store_->nodes.push_back({interner_.internView(name), 0});
    return store_->nodes.size() - 1;
  }

  std::shared_ptr<TermStore> store_;
  SymbolInterner interner_;
  std::string_view name_;
  std::vector<std::size_t> open_;  // the node of each call still open, innermost last
  std::size_t equationNodes_ = 0;  // the nodes of the equations read whole
  std::size_t left_ = 0;
  std::size_t right_ = 0;
};

}  // namespace objcafe::reader
