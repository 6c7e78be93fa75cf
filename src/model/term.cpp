// SPDX-License-Identifier: MIT
#include "objcafe/term.hpp"

#include <cassert>
#include <stdexcept>

#include "model/term_store.hpp"

namespace objcafe {
namespace {

std::shared_ptr<const TermStore> singleNodeStore(std::string_view name, bool isVar) {
  auto store = std::make_shared<TermStore>();
  SymbolInterner interner(*store);
  std::uint32_t symbol = interner.internCopy(name);
  store->nodes.push_back({symbol | (isVar ? TermNode::kVarBit : 0u), 0});
  return store;
}

// Copies the subtree at `root` of `from` to the end of `to`.
void appendSubtree(const TermStore& from, std::size_t root, TermStore& to,
                   SymbolInterner& interner) {
  const std::size_t end = from.subtreeEnd(root);
  to.nodes.reserve(to.nodes.size() + (end - root));
  for (std::size_t i = root; i < end; ++i) {
    const TermNode& node = from.nodes[i];
    std::uint32_t symbol = interner.internCopy(from.nameOf(node));
    to.nodes.push_back({symbol | (node.symbolAndKind & TermNode::kVarBit), node.arity});
  }
}

}  // namespace

Term::Term() : Term(singleNodeStore("", false), 0) {}

Term::Term(std::shared_ptr<const TermStore> store, std::size_t root)
    : store_(std::move(store)), root_(root) {}

Term::Kind Term::kind() const {
  return store_->nodes[root_].isVar() ? Kind::Var : Kind::Call;
}

std::string_view Term::name() const {
  return store_->nameOf(store_->nodes[root_]);
}

std::size_t Term::arity() const {
  return store_->nodes[root_].arity;
}

std::vector<Term> Term::arguments() const {
  std::vector<Term> result;
  const std::size_t count = arity();
  result.reserve(count);
  std::size_t child = root_ + 1;
  for (std::size_t i = 0; i < count; ++i) {
    result.emplace_back(store_, child);
    child = store_->subtreeEnd(child);
  }
  return result;
}

std::size_t Term::nodeCount() const {
  return store_->subtreeEnd(root_) - root_;
}

bool operator==(const Term& a, const Term& b) {
  const TermStore& sa = *a.store_;
  const TermStore& sb = *b.store_;
  const std::size_t endA = sa.subtreeEnd(a.root_);
  if (endA - a.root_ != b.nodeCount()) return false;
  // Equal preorder sequences of (kind, name, arity) mean equal trees.
  for (std::size_t i = a.root_, j = b.root_; i < endA; ++i, ++j) {
    const TermNode& na = sa.nodes[i];
    const TermNode& nb = sb.nodes[j];
    if (na.isVar() != nb.isVar() || na.arity != nb.arity || sa.nameOf(na) != sb.nameOf(nb)) {
      return false;
    }
  }
  return true;
}

Term Var(std::string_view name) {
  return Term(singleNodeStore(name, true), 0);
}

Term Call(std::string_view name, std::span<const Term> arguments) {
  TermBuilder builder;
  builder.openCall(name);
  for (const Term& argument : arguments) builder.addTerm(argument);
  builder.closeCall();
  return std::move(builder).build();
}

Term Call(std::string_view name, std::initializer_list<Term> arguments) {
  return Call(name, std::span<const Term>(arguments.begin(), arguments.size()));
}

struct TermBuilder::State {
  std::shared_ptr<TermStore> store = std::make_shared<TermStore>();
  SymbolInterner interner{*store};
  std::vector<std::size_t> open;  // indices of the calls still taking arguments
  std::size_t completeTerms = 0;

  void countChild() {
    if (open.empty()) {
      ++completeTerms;
      return;
    }
    TermNode& parent = store->nodes[open.back()];
    if (parent.arity == UINT32_MAX) throw std::length_error("too many arguments in one term");
    ++parent.arity;
  }

  void add(std::string_view name, bool isVar) {
    countChild();
    store->nodes.push_back({interner.internCopy(name) | (isVar ? TermNode::kVarBit : 0u), 0});
  }
};

TermBuilder::TermBuilder() : state_(std::make_unique<State>()) {}
TermBuilder::~TermBuilder() = default;
TermBuilder::TermBuilder(TermBuilder&&) noexcept = default;
TermBuilder& TermBuilder::operator=(TermBuilder&&) noexcept = default;

void TermBuilder::openCall(std::string_view name) {
  state_->add(name, false);
  state_->open.push_back(state_->store->nodes.size() - 1);
}

void TermBuilder::closeCall() {
  if (state_->open.empty()) throw std::logic_error("TermBuilder::closeCall without openCall");
  state_->open.pop_back();
}

void TermBuilder::addVar(std::string_view name) {
  state_->add(name, true);
}

void TermBuilder::addCall(std::string_view name) {
  state_->add(name, false);
}

void TermBuilder::addTerm(const Term& term) {
  state_->countChild();
  appendSubtree(*term.store(), term.root(), *state_->store, state_->interner);
}

Term TermBuilder::build() && {
  if (!state_->open.empty() || state_->completeTerms != 1) {
    throw std::logic_error("TermBuilder::build needs exactly one complete term");
  }
  return Term(std::move(state_->store), 0);
}

}  // namespace objcafe
