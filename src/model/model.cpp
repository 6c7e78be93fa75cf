// SPDX-License-Identifier: MIT
#include "objcafe/model.hpp"

#include "model/term_store.hpp"

namespace objcafe {
namespace {

const std::shared_ptr<const TermStore>& emptyStore() {
  static const std::shared_ptr<const TermStore> store = std::make_shared<TermStore>();
  return store;
}

}  // namespace

EquationList::EquationList() : store_(emptyStore()) {}

EquationList::EquationList(const std::vector<EqD>& equations) {
  auto store = std::make_shared<TermStore>();
  SymbolInterner interner(*store);
  std::vector<Roots> roots;
  roots.reserve(equations.size());
  auto append = [&](const Term& term) {
    const TermStore& from = *term.store();
    const std::size_t root = store->nodes.size();
    const std::size_t end = from.subtreeEnd(term.root());
    for (std::size_t i = term.root(); i < end; ++i) {
      const TermNode& node = from.nodes[i];
      store->nodes.push_back(
          {interner.internCopy(from.nameOf(node)) | (node.symbolAndKind & TermNode::kVarBit),
           node.arity});
    }
    return root;
  };
  for (const EqD& equation : equations) {
    const std::size_t left = append(equation.left);
    const std::size_t right = append(equation.right);
    roots.push_back({left, right});
  }
  store_ = std::move(store);
  roots_ = std::move(roots);
}

EquationList::EquationList(std::shared_ptr<const TermStore> store, std::vector<Roots> roots)
    : store_(std::move(store)), roots_(std::move(roots)) {}

EqD EquationList::operator[](std::size_t index) const {
  const Roots& r = roots_[index];
  return EqD{Term(store_, r.left), Term(store_, r.right)};
}

OpD Op(std::string name, bool constructor, std::vector<std::string> rank,
       std::vector<std::int32_t> strategy) {
  return OpD{std::move(name), constructor, std::move(rank), std::move(strategy)};
}

EqD Eq(Term left, Term right) {
  return EqD{std::move(left), std::move(right)};
}

OBJProgram Obj(std::string name, std::vector<std::string> sorts, std::vector<OpD> operators,
               std::vector<VariablePair> variables, const std::vector<EqD>& equations) {
  return Obj(std::move(name), std::move(sorts), std::move(operators), std::move(variables),
             EquationList(equations));
}

OBJProgram Obj(std::string name, std::vector<std::string> sorts, std::vector<OpD> operators,
               std::vector<VariablePair> variables, EquationList equations) {
  return OBJProgram{std::move(name), std::move(sorts), std::move(operators), std::move(variables),
                    std::move(equations)};
}

OBJProgram errorProgram() {
  return Obj("error", {}, {}, {}, EquationList());
}

bool isErrorProgram(const OBJProgram& program) {
  return program.name == "error";
}

}  // namespace objcafe
