// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "reader/lexical.hpp"
#include "reader/module_sink.hpp"
#include "reader/read_state.hpp"
#include "reader/term_rule.hpp"

namespace objcafe::reader {

/// The names of one list of a declaration, held in the read state's DeclarationLists.
using Names = std::span<const std::string_view>;

// The lists of DeclarationLists that the declarations read their names into.
inline constexpr auto sortList = [](auto& state) -> auto& {
  return state.lists.sorts;
};
inline constexpr auto variableList = [](auto& state) -> auto& {
  return state.lists.variables;
};
inline constexpr auto argumentList = [](auto& state) -> auto& {
  return state.lists.arguments;
};
inline constexpr auto strategyList = [](auto& state) -> auto& {
  return state.lists.strategyTexts;
};

/// «sort S1 ... Sn .» or «sorts S1 ... Sn .»; the blanks after the last name are given
/// back by the repetition, so one is still there for the blank required before ".".
inline constexpr auto sortsDeclNames =
    matchString("sort") >> (matchCharOf('s', "sorts") | spaceChar) >> skipSpaces
    >> keep(sepByOneIn(sortID, spaces1, sortList), spaces1 >> matchChar('.'));

/// The variables of one declaration, all of one sort.
struct VariableNames {
  Names names;
  std::string_view sort;
};

inline constexpr auto variableNames = [](Names names, std::string_view sort) {
  return VariableNames{names, sort};
};

/// «var V1 ... Vn : S .» or «vars ...»; both languages use it.
inline constexpr auto varDeclNames =
    matchString("var") >> (matchCharOf('s', "vars") | spaceChar) >> skipSpaces
    >> collect(variableNames,
               keep(sepByOneIn(varID, spaces1, variableList), spaces1 >> matchChar(':') >> spaces1),
               keep(sortID, spaces1 >> matchChar('.')));

/// Argument sorts, possibly none (a constant such as «op zero : -> Nat .»).
inline constexpr auto argumentSorts =
    sepByOneIn(sortID, spaces1, argumentList) | succeedWith(Names{});

/// A strategy number as written; its value is strategyValue of the text.
inline constexpr auto strategyNumber = captured(integer);

/// The value of a strategy number as `integer` reads it.
constexpr std::int32_t strategyValue(std::string_view text) {
  if (text.front() == '-') return Negate{}(DigitsToInt{}(text.substr(1)));
  if (text.front() == '+') return DigitsToInt{}(text.substr(1));
  return DigitsToInt{}(text);
}

/// Strategy numbers separated by exactly one white-space character, possibly none.
inline constexpr auto strategyNumbers =
    sepByOneIn(strategyNumber, spaceChar, strategyList) | succeedWith(Names{});

/// «[strat (i1 ... ik)] .» or just «.».
inline constexpr auto strategyAndDot =
    (matchChar('[') >> matchString("strat") >> spaces1 >> matchChar('(')
     >> keep(strategyNumbers,
             matchChar(')') >> skipSpaces >> matchChar(']') >> spaces1 >> matchChar('.')))
    | (matchChar('.') >> succeedWith(Names{}));

/// One operator declaration as read; its strategy's values are worked out when it is told.
struct OperatorParts {
  std::string_view name;
  Names arguments;
  std::string_view result;
  Names strategyTexts;
};

inline constexpr auto makeOperator =
    [](std::string_view name, Names arguments, std::string_view result, Names strategyTexts) {
      return OperatorParts{name, arguments, result, strategyTexts};
    };

/// «op f : S1 ... Sn -> S» then `attribute`, which reads the rest up to the final "." and
/// gives the strategy numbers; the two languages differ only there.
template <class Attribute>
constexpr auto operatorDecl(Attribute attribute) {
  return matchString("op") >> spaces1
         >> collect(makeOperator, keep(opID, spaces1 >> matchChar(':') >> spaces1),
                    keep(argumentSorts, skipSpaces >> matchString("->") >> skipSpaces),
                    keep(sortID, spaces1), attribute);
}

/// «op f : S1 ... Sn -> S .», optionally with a strategy attribute before the ".".
inline constexpr auto opDeclOperator = operatorDecl(strategyAndDot);

/// The two sides of an equation and its final " ."; shared by both languages. The sink
/// hears of the equation before its left side and of the "=" between the sides.
inline constexpr auto equationSides =
    notify([](auto& state) { state.sink.equationStart(); }) >> term >> skipSpaces >> matchChar('=')
    >> notify([](auto& state) { state.sink.equalsSign(); }) >> skipSpaces >> term >> spaces1
    >> matchChar('.') >> notify([](auto& state) { state.sink.equationEnd(); });

/// An equation from the "q" of "eq": the module element rule has read the "e" it shares
/// with "endo".
inline constexpr auto eqDeclSides = matchRestOf("eq", 1) >> spaces1 >> equationSides;

/// A module element is read for what it tells the sink; its value tells whether it was
/// the module's end keyword.
inline constexpr auto endOfModule = [](auto&&) { return true; };
inline constexpr auto notTheEnd = [](auto&&) { return false; };

/// A declaration whose value `tell` hands to the sink once the whole declaration is read.
template <class Rule, class Tell>
constexpr auto declaration(Rule rule, Tell tell) {
  return map(deliver(rule, tell), notTheEnd);
}

inline constexpr auto tellSorts = [](auto& state, Names names) { state.sink.sorts(names); };
inline constexpr auto tellVariables = [](auto& state, VariableNames&& variables) {
  state.sink.variables(variables.names, variables.sort);
};
inline constexpr auto tellOperator = [](auto& state, OperatorParts&& op) {
  std::vector<std::int32_t>& strategy = state.lists.strategy;
  strategy.clear();
  for (std::string_view text : op.strategyTexts) strategy.push_back(strategyValue(text));
  state.sink.operatorDecl({op.name, op.arguments, op.result, strategy, op.strategyTexts});
};
inline constexpr auto tellModuleName = [](auto& state, std::string_view name) {
  state.sink.moduleName(name);
};

// The declarations as module elements; the CafeOBJ module uses varDecl as well.
inline constexpr auto sortsDecl = declaration(sortsDeclNames, tellSorts);
inline constexpr auto varDecl = declaration(varDeclNames, tellVariables);
inline constexpr auto opDecl = declaration(opDeclOperator, tellOperator);
inline constexpr auto eqDecl = map(eqDeclSides, notTheEnd);

}  // namespace objcafe::reader
