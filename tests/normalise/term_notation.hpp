// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objcafe/model.hpp"

namespace objcafe::testing {

/// Terms written compactly in tests: "f($X,g(0),N:Nat)" is a call of f on the variable X, a
/// call of g on the constant 0 and the constant named "N:Nat". A name is any text without
/// parentheses and commas; "$" in front makes it a variable.
inline Term term(std::string_view text) {
  TermBuilder builder;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ',') {
      ++i;
    } else if (text[i] == ')') {
      builder.closeCall();
      ++i;
    } else {
      const bool isVar = text[i] == '$';
      if (isVar) ++i;
      const std::size_t end = text.find_first_of("(),", i);
      const std::string_view name = text.substr(i, end == std::string_view::npos ? end : end - i);
      i = end == std::string_view::npos ? text.size() : end;
      if (i < text.size() && text[i] == '(') {
        builder.openCall(name);
        ++i;
      } else if (isVar) {
        builder.addVar(name);
      } else {
        builder.addCall(name);
      }
    }
  }
  return std::move(builder).build();
}

/// The notation of `term` back; for the small terms of tests.
inline std::string notation(const Term& t) {
  std::string text = t.isVar() ? "$" : "";
  text += t.name();
  if (t.arity() == 0) return text;
  text += '(';
  bool first = true;
  for (const Term& argument : t.arguments()) {
    if (!std::exchange(first, false)) text += ',';
    text += notation(argument);
  }
  return text + ')';
}

/// "left = right" per equation, in the notation above.
inline std::vector<std::string> notation(const EquationList& equations) {
  std::vector<std::string> lines;
  for (const EqD& equation : equations) {
    lines.push_back(notation(equation.left) + " = " + notation(equation.right));
  }
  return lines;
}

/// Equations from "left = right" lines.
inline std::vector<EqD> equations(const std::vector<std::string>& lines) {
  std::vector<EqD> result;
  for (const std::string& line : lines) {
    const std::size_t at = line.find(" = ");
    result.push_back(Eq(term(line.substr(0, at)), term(line.substr(at + 3))));
  }
  return result;
}

}  // namespace objcafe::testing

namespace objcafe {

inline void PrintTo(const Term& term, std::ostream* out) {
  *out << testing::notation(term);
}
inline void PrintTo(const VariablePair& pair, std::ostream* out) {
  *out << '(' << pair.name << ", " << pair.sort << ')';
}

}  // namespace objcafe
