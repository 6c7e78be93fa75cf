// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "objcafe/model.hpp"
#include "writers/text_buffer.hpp"

namespace objcafe::writers {

/// The lines of the two module texts, rendered into a buffer so that the file writers can
/// send them on in blocks.
void putCafeOBJ(TextBuffer& out, const OBJProgram& program);
void putOBJ(TextBuffer& out, const OBJProgram& program);

void putCSorts(TextBuffer& out, const std::vector<std::string>& sorts);
void putCSort(TextBuffer& out, std::string_view sort);
void putSorts(TextBuffer& out, const std::vector<std::string>& sorts);

/// What opens and closes the strategy attribute of an operator line in each language.
inline constexpr std::string_view kCafeOBJStrategyOpen = " {constr strat: (";
inline constexpr std::string_view kCafeOBJStrategyClose = ")}";
inline constexpr std::string_view kOBJStrategyOpen = " [strat (";
inline constexpr std::string_view kOBJStrategyClose = ")]";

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
