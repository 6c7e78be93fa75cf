// SPDX-License-Identifier: MIT
#include "reader/lexical.hpp"

#include <gtest/gtest.h>

#include "support/run_rule.hpp"

namespace objcafe::reader {
namespace {

using testing::runRule;

TEST(Lexical, Names) {
  // Each input is tried with both rules, as they accept different characters: a sort name must
  // start with an uppercase letter, while an operator name may start with any letter or digit and
  // may also contain ":" and "+".
  struct Case {
    std::string input;
    std::string sortResult;
    std::string opResult;
  };
  // The common start of the failures at column 1, shared by both result columns; each case adds
  // the character and what was expected.
  const std::string noUpper = "\"t\" (line 1, column 1):\nunexpected \"";
  // Bytes above 127 are classed as Latin-1: \xc4 is an uppercase letter, \xdf is a lowercase one
  // and is shown in messages by its decimal value, 223, and \xd7 is no letter, so it ends a name.
  // Literals are split after such a byte because a following "a" or "B" would be read as part of
  // the hex escape.
  const Case cases[] = {
      {"Nat-2' x", "ok Nat-2' |  x", "ok Nat-2' |  x"},
      {"nat", noUpper + "n\"\nexpecting uppercase letter", "ok nat | "},
      {"_Nat", noUpper + "_\"\nexpecting uppercase letter",
       noUpper + "_\"\nexpecting letter or digit"},
      {"X:Nat", "ok X | :Nat", "ok X:Nat | "},
      {"f+g a-b", noUpper + "f\"\nexpecting uppercase letter", "ok f+g |  a-b"},
      {"a.b", noUpper + "a\"\nexpecting uppercase letter", "ok a | .b"},
      {"Nat->Nat", "ok Nat- | >Nat", "ok Nat- | >Nat"},
      {"10", noUpper + "1\"\nexpecting uppercase letter", "ok 10 | "},
      {"\xc4rger", "ok \xc4rger | ", "ok \xc4rger | "},
      {"\xdf"
       "a",
       noUpper + "\\223\"\nexpecting uppercase letter",
       "ok \xdf"
       "a | "},
      {"A\xd7"
       "B",
       "ok A | \xd7"
       "B",
       "ok A | \xd7"
       "B"},
      {"", "\"t\" (line 1, column 1):\nunexpected end of input\nexpecting uppercase letter",
       "\"t\" (line 1, column 1):\nunexpected end of input\nexpecting letter or digit"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runRule(sortID, c.input), c.sortResult) << c.input;
    EXPECT_EQ(runRule(opID, c.input), c.opResult) << c.input;
  }
}

TEST(Lexical, Integers) {
  // Values wrap to 32 bits instead of failing: 2147483648 becomes -2147483648, and 4294967301,
  // which is 2^32 + 5, becomes 5. Leading zeros are dropped, and a sign must be followed directly
  // by a digit.
  const std::pair<std::string, std::string> cases[] = {
      {"+5", "ok 5 | "},
      {"-0", "ok 0 | "},
      {"007)", "ok 7 | )"},
      {"-12 3", "ok -12 |  3"},
      {"2147483648", "ok -2147483648 | "},
      {"4294967301", "ok 5 | "},
      {"-2147483648", "ok -2147483648 | "},
      {"- 5", "\"t\" (line 1, column 2):\nunexpected \" \"\nexpecting digit"},
      {"x", "\"t\" (line 1, column 1):\nunexpected \"x\"\nexpecting digit, \"+\" or \"-\""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(runRule(integer, input), expected) << input;
}

TEST(Lexical, Layout) {
  // spacesN also accepts no space at all, so on "x" the failure below lists both a space and the
  // character that may follow. The byte \xa0, the Latin-1 no-break space, counts as layout.
  EXPECT_EQ(runRule(spacesN >> matchChar('x'), "\t\r\n \xa0x"), "ok x | ");
  EXPECT_EQ(runRule(spacesN >> matchChar('.'), "x"),
            "\"t\" (line 1, column 1):\nunexpected \"x\"\nexpecting space or \".\"");
  // spaces1 needs at least one space, so here a space is the only thing expected.
  EXPECT_EQ(runRule(spaces1, "x"), "\"t\" (line 1, column 1):\nunexpected \"x\"\nexpecting space");
  EXPECT_EQ(runRule(spaces1 >> matchChar('x'), " \v\fx"), "ok x | ");
}

}  // namespace
}  // namespace objcafe::reader
