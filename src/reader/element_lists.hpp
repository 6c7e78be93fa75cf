#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "objcafe/model.hpp"

namespace objcafe::reader {

/// What declarations give: sorts, operators, variables and equations, each list in text
/// order. An equation is kept as the roots of its two terms in the module's term store.
struct ElementLists {
  std::vector<std::string> sorts;
  std::vector<OpD> operators;
  std::vector<VariablePair> variables;
  std::vector<EquationList::Roots> equations;

  /// Appends the lists of a later part of the module, list by list.
  void append(ElementLists&& later) {
    auto move = [](auto& to, auto& from) {
      // Taking over `from` would drop room reserved in `to`.
      if (to.capacity() == 0) {
        to = std::move(from);
      } else {
        to.insert(
            to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
      }
    };
    move(sorts, later.sorts);
    move(operators, later.operators);
    move(variables, later.variables);
    move(equations, later.equations);
  }
};

}  // namespace objcafe::reader
