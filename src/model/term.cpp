// SPDX-License-Identifier: MIT
#include "objcafe/term.hpp"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "model/model_access.hpp"
#include "model/own_text.hpp"
#include "model/term_store.hpp"

namespace objcafe {
namespace {

// Builds terms and reads them as preorder runs of nodes in a shared immutable store, a term being
// a store and the index of its root. A call with arguments is followed by their subtrees, and a
// node without arguments records how many open calls end after it. The builder appends nodes and
// name text in that order, then moves both into a new store; reading steps from child to child by
// subtree end.
std::shared_ptr<const TermStore> singleNodeStore(std::string_view name, bool isVar) {
  auto store = std::make_shared<TermStore>();
  OwnText text;
  const NameRef ref = text.add(name);
  store->nodes.append(isVar ? TermNode::variable(ref) : TermNode::leaf(ref));
  std::tie(store->owner, store->text) = std::move(text).finish();
  return store;
}

}  // namespace

// Default terms all share one store, made on first use: a call with an empty name and no
// arguments.
Term::Term() {
  static const std::shared_ptr<const TermStore> empty = singleNodeStore("", false);
  store_ = empty;
}

Term::Term(std::shared_ptr<const TermStore> store, std::size_t root)
    : store_(std::move(store)), root_(root) {}

Term::Kind Term::kind() const {
  return store_->nodes[root_].isVar() ? Kind::Var : Kind::Call;
}

std::string_view Term::name() const {
  return store_->nameOf(store_->nodes[root_]);
}

// Jumps over whole subtrees, so only direct arguments count. For f(g(a), b) the nodes are f, g, a,
// b: the children start at 1 and 3, the end is 4, and the arity is 2.
std::size_t Term::arity() const {
  if (!store_->nodes[root_].hasArguments()) return 0;
  const std::size_t end = store_->subtreeEnd(root_);
  std::size_t count = 0;
  for (std::size_t child = root_ + 1; child < end; child = store_->subtreeEnd(child)) ++count;
  return count;
}

std::vector<Term> Term::arguments() const {
  std::vector<Term> result;
  if (!store_->nodes[root_].hasArguments()) return result;
  const std::size_t end = store_->subtreeEnd(root_);
  for (std::size_t child = root_ + 1; child < end; child = store_->subtreeEnd(child)) {
    // An argument shares this term's store and differs only in its root, so no nodes are copied
    // and the store outlives the parent term.
    result.push_back(Term(store_, child));
  }
  return result;
}

std::size_t Term::nodeCount() const {
  return store_->subtreeEnd(root_) - root_;
}

bool operator==(const Term& a, const Term& b) {
  const TermStore& sa = *a.store_;
  const TermStore& sb = *b.store_;
  // Equal preorder sequences of kind, name and shape mean equal trees; a leaf's closes
  // count only as far as they stay inside the tree.
  std::uint64_t open = 0;
  for (std::size_t i = a.root_, j = b.root_;; ++i, ++j) {
    const TermNode& na = sa.nodes[i];
    const TermNode& nb = sb.nodes[j];
    if (na.isVar() != nb.isVar() || na.hasArguments() != nb.hasArguments()
        || sa.nameOf(na) != sb.nameOf(nb)) {
      return false;
    }
    if (na.hasArguments()) {
      ++open;
      continue;
    }
    // In f(g(a)) the leaf a closes two calls, but compared as part of g(a) alone only one is open,
    // so 2 is cut to 1 and matches a separately built g(a).
    const std::uint64_t closesA = std::min<std::uint64_t>(na.closes(), open);
    if (closesA != std::min<std::uint64_t>(nb.closes(), open)) return false;
    // All open calls are closed, so both trees end here; going on would read nodes beyond them. A
    // root without arguments gets here at once with 0 equal to 0.
    if (closesA == open) return true;
    open -= closesA;
  }
}

Term Var(std::string_view name) {
  return detail::ModelAccess::term(singleNodeStore(name, true), 0);
}

// With no arguments the closing step turns the call into a leaf, so the result equals a constant
// added by addCall.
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
  ChunkedArray<TermNode> nodes;
  OwnText text;
  std::uint64_t open = 0;  // calls still taking arguments
  std::size_t completeTerms = 0;

  void add(TermNode node) {
    // Counts a top-level term when it starts; build() also requires that no call is open, which
    // makes the started ones complete.
    if (open == 0) ++completeTerms;
    nodes.append(node);
  }
};

TermBuilder::TermBuilder() : state_(std::make_unique<State>()) {}
TermBuilder::~TermBuilder() = default;
TermBuilder::TermBuilder(TermBuilder&&) noexcept = default;
TermBuilder& TermBuilder::operator=(TermBuilder&&) noexcept = default;

void TermBuilder::openCall(std::string_view name) {
  // The node is added before the count of open calls rises, so that an outermost call is counted
  // as a top-level term.
  state_->add(TermNode::call(state_->text.add(name)));
  ++state_->open;
}

void TermBuilder::closeCall() {
  if (state_->open == 0) throw std::logic_error("TermBuilder::closeCall without openCall");
  --state_->open;
  TermNode& last = state_->nodes.back();
  if (last.hasArguments()) {
    // The call just opened took no arguments: it is a constant.
    last = TermNode::leaf(last.name);
  } else {
    // The call ends after the last node, so that node takes one more close. Building f(g(a)) calls
    // this twice, and a ends up closing 2.
    last.setCloses(std::uint64_t{last.closes()} + 1);
  }
}

void TermBuilder::addVar(std::string_view name) {
  state_->add(TermNode::variable(state_->text.add(name)));
}

void TermBuilder::addCall(std::string_view name) {
  state_->add(TermNode::leaf(state_->text.add(name)));
}

void TermBuilder::addTerm(const Term& term) {
  // Counted here because appendSubtree writes to the nodes directly and bypasses State::add.
  if (state_->open == 0) ++state_->completeTerms;
  const TermStore& from = detail::ModelAccess::store(term);
  // A node's name is an offset into the source term's text, so each name is copied into this
  // builder's text and the node pointed at the copy.
  appendSubtree(from, detail::ModelAccess::root(term), state_->nodes,
                [&](TermNode& node) { node.name = state_->text.add(from.nameOf(node)); });
}

Term TermBuilder::build() && {
  // Checked before anything is moved, so a builder that throws here keeps its contents. With
  // exactly one term, its root is node 0.
  if (state_->open != 0 || state_->completeTerms != 1) {
    throw std::logic_error("TermBuilder::build needs exactly one complete term");
  }
  auto store = std::make_shared<TermStore>();
  store->nodes = std::move(state_->nodes);
  std::tie(store->owner, store->text) = std::move(state_->text).finish();
  return detail::ModelAccess::term(std::move(store), 0);
}

}  // namespace objcafe
