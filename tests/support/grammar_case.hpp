// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace objcafe::testing {

/// One row of a grammar table: the text read, and the outcome as runDeclaration shows it.
struct GrammarCase {
  std::string input;
  std::string expected;
};

/// The rendered failure position of source "t" on line 1, followed by the message lines.
inline std::string at(int column, std::string_view rest) {
  return "\"t\" (line 1, column " + std::to_string(column) + "):\n" + std::string(rest);
}

}  // namespace objcafe::testing
