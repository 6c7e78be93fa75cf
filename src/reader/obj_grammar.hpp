// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/element_lists.hpp"
#include "reader/lexical.hpp"
#include "reader/term_rule.hpp"

namespace objcafe::reader {

using Names = std::vector<std::string_view>;
using Strategy = std::vector<std::int32_t>;

/// «sort S1 ... Sn .» or «sorts S1 ... Sn .»; the blanks after the last name are given
/// back by the repetition, so one is still there for the blank required before ".".
/// The module reader takes the names alone, sparing a list per declaration.
inline constexpr auto sortsDeclNames =
    matchString("sort") >> (matchChar('s') | spaceChar) >> skipSpaces
    >> keep(sepByOne(sortID, spaces1), spaces1 >> matchChar('.'));
inline constexpr auto sortLists = [](Names&& names) {
  ElementLists lists;
  lists.addSorts(names);
  return lists;
};
inline constexpr auto sortsDecl = map(sortsDeclNames, sortLists);

/// The variables of one declaration, all of one sort.
struct VariableNames {
  Names names;
  std::string_view sort;
};

inline constexpr auto variableNames = [](Names&& names, std::string_view sort) {
  return VariableNames{std::move(names), sort};
};
inline constexpr auto variableLists = [](VariableNames&& variables) {
  ElementLists lists;
  lists.addVariables(variables.names, variables.sort);
  return lists;
};

/// «var V1 ... Vn : S .» or «vars ...»; both languages use it. The module reader takes the
/// names alone, sparing a list per declaration.
inline constexpr auto varDeclNames =
    matchString("var") >> (matchChar('s') | spaceChar) >> skipSpaces
    >> collect(variableNames, keep(sepByOne(varID, spaces1), spaces1 >> matchChar(':') >> spaces1),
               keep(sortID, spaces1 >> matchChar('.')));
inline constexpr auto varDecl = map(varDeclNames, variableLists);

/// Argument sorts, possibly none (a constant such as «op zero : -> Nat .»).
inline constexpr auto argumentSorts = sepByOne(sortID, spaces1) | succeedWith(Names{});

/// Strategy numbers separated by exactly one white-space character, possibly none.
inline constexpr auto strategyNumbers = sepByOne(integer, spaceChar) | succeedWith(Strategy{});

/// «[strat (i1 ... ik)] .» or just «.».
inline constexpr auto strategyAndDot =
    (matchChar('[') >> matchString("strat") >> spaces1 >> matchChar('(')
     >> keep(strategyNumbers,
             matchChar(')') >> skipSpaces >> matchChar(']') >> spaces1 >> matchChar('.')))
    | (matchChar('.') >> succeedWith(Strategy{}));

inline OpD makeOperator(std::string_view name, Names&& arguments, std::string_view result,
                        Strategy&& strategy) {
  std::vector<std::string> rank;
  rank.reserve(arguments.size() + 1);
  rank.assign(arguments.begin(), arguments.end());
  rank.emplace_back(result);
  return Op(std::string(name), false, std::move(rank), std::move(strategy));
}

inline ElementLists operatorLists(OpD&& op) {
  ElementLists lists;
  lists.operators.push_back(std::move(op));
  return lists;
}

/// «op f : S1 ... Sn -> S» then `attribute`, which reads the rest up to the final "." and
/// gives the strategy; the two languages differ only there. The module reader takes the
/// operator alone, sparing a list per declaration.
template <class Attribute>
constexpr auto operatorDecl(Attribute attribute) {
  return matchString("op") >> spaces1
         >> collect(makeOperator, keep(opID, spaces1 >> matchChar(':') >> spaces1),
                    keep(argumentSorts, skipSpaces >> matchString("->") >> skipSpaces),
                    keep(sortID, spaces1), attribute);
}

/// «op f : S1 ... Sn -> S .», optionally with a strategy attribute before the ".".
inline constexpr auto opDeclOperator = operatorDecl(strategyAndDot);
inline constexpr auto opDecl = map(opDeclOperator, operatorLists);

/// The two sides of an equation and its final " ."; shared by both languages.
inline constexpr auto equationRoots = collect(
    [](std::size_t left, std::size_t right) {
      return EquationList::Roots{left, right};
    },
    keep(term, skipSpaces >> matchChar('=') >> skipSpaces), keep(term, spaces1 >> matchChar('.')));

inline ElementLists equationLists(EquationList::Roots roots) {
  ElementLists lists;
  lists.equations.push_back(roots);
  return lists;
}

/// An equation from the "q" of "eq": the module element rule has read the "e" it shares
/// with "endo". The module reader takes the roots alone, sparing a list per equation.
inline constexpr auto eqDeclRoots = matchString("q") >> spaces1 >> equationRoots;
inline constexpr auto eqDecl = map(eqDeclRoots, equationLists);

}  // namespace objcafe::reader
