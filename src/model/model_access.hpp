// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "model/equation_store.hpp"
#include "model/operator_store.hpp"
#include "model/term_store.hpp"
#include "objcafe/model.hpp"

namespace objcafe::detail {

/// How the library's readers, passes and writers reach the stores behind the model's
/// values, and make values from stores; users of the model see neither.
struct ModelAccess {
  static const TermStore& store(const Term& term) { return *term.store_; }
  static std::size_t root(const Term& term) { return term.root_; }
  static Term term(std::shared_ptr<const TermStore> store, std::size_t root) {
    return {std::move(store), root};
  }

  static const EquationStore& store(const EquationList& equations) { return *equations.store_; }
  static EquationList equations(std::shared_ptr<const EquationStore> store) {
    return EquationList(std::move(store));
  }
  /// A side of an equation, sharing the list's store.
  static Term side(const EquationList& equations, std::size_t root) {
    return {std::shared_ptr<const TermStore>(equations.store_, &equations.store_->terms), root};
  }

  static const OperatorStore& store(const OperatorList& operators) { return *operators.store_; }
  static OperatorList operators(std::shared_ptr<const OperatorStore> store) {
    return OperatorList(std::move(store));
  }
};

}  // namespace objcafe::detail
