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

/// One operator line; the attribute differs between the languages:
/// "   op NAME : ARGS -> RESULT" open STRATEGY close " .\n".
template <class Arguments, class Strategy>
void putOperatorLine(TextBuffer& out, std::string_view name, const Arguments& arguments,
                     std::string_view result, const Strategy& strategy,
                     std::string_view attributeOpen, std::string_view attributeClose) {
  out.put("   op ");
  out.put(name);
  out.put(" : ");
  bool first = true;
  for (const auto& sort : arguments) {
    if (!first) out.put(' ');
    first = false;
    out.put(std::string_view(sort));
  }
  out.put(" -> ");
  out.put(result);
  out.put(attributeOpen);
  first = true;
  for (const std::int32_t number : strategy) {
    if (!first) out.put(' ');
    first = false;
    out.put(number);
  }
  out.put(attributeClose);
  out.put(" .\n");
  out.checkpoint();
}

/// The same for a model's operator; throws std::invalid_argument for an empty rank.
void putOperator(TextBuffer& out, const OpD& op, std::string_view attributeOpen,
                 std::string_view attributeClose);
inline void putCOp(TextBuffer& out, const OpD& op) {
  putOperator(out, op, " {constr strat: (", ")}");
}
inline void putOp(TextBuffer& out, const OpD& op) {
  putOperator(out, op, " [strat (", ")]");
}

void putVars(TextBuffer& out, const std::vector<VariablePair>& variables);
void putEquations(TextBuffer& out, const EquationList& equations);

}  // namespace objcafe::writers
