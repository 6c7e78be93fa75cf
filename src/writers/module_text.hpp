// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "objcafe/model.hpp"
#include "objcafe/writers.hpp"
#include "support/text_buffer.hpp"

namespace objcafe::writers {

/// The lines of the two module texts, rendered into a buffer so that the file writers can
/// send them on in blocks.
void putCafeOBJ(TextBuffer& out, const OBJProgram& program);
void putOBJ(TextBuffer& out, const OBJProgram& program);

/// What opens a module: "mod! NAME { \n" or "obj NAME is \n".
void putModuleOpening(TextBuffer& out, OutputLanguage language, std::string_view name);
/// What closes it, with no line feed after: "}" or "endo".
void putModuleClosing(TextBuffer& out, OutputLanguage language);

void putCSorts(TextBuffer& out, const std::vector<std::string>& sorts);
void putCSort(TextBuffer& out, std::string_view sort);
void putSorts(TextBuffer& out, const std::vector<std::string>& sorts);

/// The one sort line of OBJ text, for `count` sorts whose names `putNames` puts, each after
/// a blank (putSortName): "   sort S .", "   sorts S1 S2 .", and "   sorts  ." for none.
template <class PutNames>
void putSortLine(TextBuffer& out, std::size_t count, PutNames putNames) {
  out.put(count == 1 ? "   sort" : "   sorts");
  putNames();
  out.put(count == 0 ? "  .\n" : " .\n");
}
inline void putSortName(TextBuffer& out, std::string_view sort) {
  out.put(' ');
  out.put(sort);
  out.checkpoint();
}

/// What opens and closes the strategy attribute of an operator line in each language.
inline constexpr std::string_view kCafeOBJStrategyOpen = " {constr strat: (";
inline constexpr std::string_view kCafeOBJStrategyClose = ")}";
inline constexpr std::string_view kOBJStrategyOpen = " [strat (";
inline constexpr std::string_view kOBJStrategyClose = ")]";
constexpr std::string_view strategyOpen(OutputLanguage language) {
  return language == OutputLanguage::CafeOBJ ? kCafeOBJStrategyOpen : kOBJStrategyOpen;
}
constexpr std::string_view strategyClose(OutputLanguage language) {
  return language == OutputLanguage::CafeOBJ ? kCafeOBJStrategyClose : kOBJStrategyClose;
}

/// The line of a model's operator (putOperatorLine); throws std::invalid_argument for an
/// empty rank.
void putOperator(TextBuffer& out, const OpD& op, std::string_view attributeOpen,
                 std::string_view attributeClose);
inline void putCOp(TextBuffer& out, const OpD& op) {
  putOperator(out, op, kCafeOBJStrategyOpen, kCafeOBJStrategyClose);
}
inline void putOp(TextBuffer& out, const OpD& op) {
  putOperator(out, op, kOBJStrategyOpen, kOBJStrategyClose);
}

/// The lines of all operators of a list, in order.
void putOperators(TextBuffer& out, const OperatorList& operators, std::string_view attributeOpen,
                  std::string_view attributeClose);
inline void putCOps(TextBuffer& out, const OperatorList& operators) {
  putOperators(out, operators, kCafeOBJStrategyOpen, kCafeOBJStrategyClose);
}
inline void putOps(TextBuffer& out, const OperatorList& operators) {
  putOperators(out, operators, kOBJStrategyOpen, kOBJStrategyClose);
}

void putVars(TextBuffer& out, const std::vector<VariablePair>& variables);
void putEquations(TextBuffer& out, const EquationList& equations);

}  // namespace objcafe::writers
