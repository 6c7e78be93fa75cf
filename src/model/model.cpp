// SPDX-License-Identifier: MIT
#include "objcafe/model.hpp"

#include <tuple>

#include "model/equation_store.hpp"
#include "model/model_access.hpp"
#include "model/operator_store.hpp"
#include "model/own_text.hpp"

namespace objcafe {
namespace {

// Converts between the plain values of a program (OpD, EqD, Term) and the packed stores its lists
// keep. A list built from values copies them into a new store, gathering their text in an OwnText
// that finish() hands over at the end; operator[] rebuilds one value from the store. Lists hold
// their store through a shared pointer to const, so copying a list shares it, and empty lists
// built by default share one static store. The Obj overloads assemble the lists into a program.
const std::shared_ptr<const OperatorStore>& noOperators() {
  static const std::shared_ptr<const OperatorStore> store = std::make_shared<OperatorStore>();
  return store;
}

const std::shared_ptr<const EquationStore>& noEquations() {
  static const std::shared_ptr<const EquationStore> store = std::make_shared<EquationStore>();
  return store;
}

// Rank sorts and strategy numbers carry no operator index, so they must follow the startOperator()
// call of their own operator. finish() consumes the text, hence comes after the last add().
std::shared_ptr<const OperatorStore> storeOf(std::span<const OpD> operators) {
  auto store = std::make_shared<OperatorStore>();
  OwnText text;
  for (const OpD& op : operators) {
    store->startOperator(text.add(op.name), op.constructor);
    for (const std::string& sort : op.rank) store->addRankSort(text.add(sort));
    for (std::int32_t number : op.strategy) store->addStrategy(number);
  }
  std::tie(store->owner, store->text) = std::move(text).finish();
  return store;
}

}  // namespace

OperatorList::OperatorList() : store_(noOperators()) {}

OperatorList::OperatorList(const std::vector<OpD>& operators) : store_(storeOf(operators)) {}

OperatorList::OperatorList(std::initializer_list<OpD> operators)
    : store_(storeOf(std::span<const OpD>(operators.begin(), operators.size()))) {}

OperatorList::OperatorList(std::shared_ptr<const OperatorStore> store) : store_(std::move(store)) {}

std::size_t OperatorList::size() const {
  return store_->size();
}

OpD OperatorList::operator[](std::size_t index) const {
  const OperatorStore& store = *store_;
  // The name and rank sorts are copied into strings, so the result doesn't depend on the list
  // staying alive.
  OpD op{std::string(store.name(index)), store.constructor(index), {}, {}};
  for (std::size_t i = store.rankBegin(index); i < store.rankEnd(index); ++i) {
    op.rank.emplace_back(store.rankSort(i));
  }
  for (std::size_t i = store.strategyBegin(index); i < store.strategyEnd(index); ++i) {
    op.strategy.push_back(store.strategies[i]);
  }
  return op;
}

EquationList::EquationList() : store_(noEquations()) {}

EquationList::EquationList(const std::vector<EqD>& equations) {
  auto store = std::make_shared<EquationStore>();
  OwnText text;
  auto append = [&](const Term& term) {
    // The size before appending is the index of the first node appended, which serves as the root
    // of the copied term.
    const std::size_t root = store->terms.nodes.size();
    const TermStore& from = detail::ModelAccess::store(term);
    // A node's name refers to the text of the store it came from. The callback looks it up there
    // and replaces it with one in the new text, as the old store may not outlive this list.
    appendSubtree(from, detail::ModelAccess::root(term), store->terms.nodes,
                  [&](TermNode& node) { node.name = text.add(from.nameOf(node)); });
    return root;
  };
  for (const EqD& equation : equations) {
    // Both sides share one node array, left first. If the first equation's left side takes three
    // nodes, its roots are 0 and 3.
    const std::size_t left = append(equation.left);
    store->roots.append({left, append(equation.right)});
  }
  std::tie(store->terms.owner, store->terms.text) = std::move(text).finish();
  store_ = std::move(store);
}

EquationList::EquationList(std::shared_ptr<const EquationStore> store) : store_(std::move(store)) {}

std::size_t EquationList::size() const {
  return store_->roots.size();
}

EqD EquationList::operator[](std::size_t index) const {
  const EquationStore::Roots& roots = store_->roots[index];
  // Each side shares ownership of the whole equation store, so a term taken from a list keeps that
  // store alive after the list is gone.
  return EqD{
      detail::ModelAccess::side(*this, roots.left), detail::ModelAccess::side(*this, roots.right)};
}

OpD Op(std::string name, bool constructor, std::vector<std::string> rank,
       std::vector<std::int32_t> strategy) {
  return OpD{std::move(name), constructor, std::move(rank), std::move(strategy)};
}

EqD Eq(Term left, Term right) {
  return EqD{std::move(left), std::move(right)};
}

OBJProgram Obj(std::string name, std::vector<std::string> sorts, OperatorList operators,
               std::vector<VariablePair> variables, const std::vector<EqD>& equations) {
  return Obj(std::move(name), std::move(sorts), std::move(operators), std::move(variables),
             EquationList(equations));
}

OBJProgram Obj(std::string name, std::vector<std::string> sorts, OperatorList operators,
               std::vector<VariablePair> variables, EquationList equations) {
  return OBJProgram{std::move(name), std::move(sorts), std::move(operators), std::move(variables),
                    std::move(equations)};
}

OBJProgram errorProgram() {
  return Obj("error", {}, {}, {}, EquationList());
}

// The name alone decides; sorts, operators and equations are not looked at.
bool isErrorProgram(const OBJProgram& program) {
  return program.name == "error";
}

}  // namespace objcafe
