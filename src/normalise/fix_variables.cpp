// SPDX-License-Identifier: MIT
#include <cstddef>
#include <utility>

#include "normalise/module_passes.hpp"
#include "normalise/variable_names.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace normalise {

void markVariables(ProgramBuilder& module) {
  if (module.variables.empty()) return;
  std::vector<std::string_view> declared;
  declared.reserve(module.variables.size());
  for (const VariablePair& variable : module.variables) declared.push_back(variable.name);
  const VariableNames names(declared);
  // Every node belongs to one side and a leaf named like a variable becomes one wherever
  // it is, so one scan over all nodes does what a walk over every side would.
  TermStore& terms = module.terms();
  for (std::size_t i = 0; i < terms.nodes.size(); ++i) {
    TermNode& node = terms.nodes[i];
    if (!node.isVar() && !node.hasArguments() && names.contains(terms.nameOf(node))) {
      node.markVariable();
    }
  }
}

}  // namespace normalise

OBJProgram fixVariables(const OBJProgram& program) {
  ProgramBuilder module(program);
  normalise::markVariables(module);
  return std::move(module).freeze();
}

}  // namespace objcafe
