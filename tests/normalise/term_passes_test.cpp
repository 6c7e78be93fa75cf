// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "normalise/term_notation.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

using testing::term;
using Pairs = std::vector<VariablePair>;

TEST(ExtractVars, LeavesWithAColonInWrittenOrderRepeatsIncluded) {
  // Only leaves count: a:b and c:d contain colons but have arguments, so they are passed over, and
  // e has no colon. X:S occurs twice and is listed twice.
  EXPECT_EQ(
      extractVars(term("a:b(X:S,c:d(Y:T,X:S),e)")), (Pairs{{"X", "S"}, {"Y", "T"}, {"X", "S"}}));
  // The split is at the first colon, so the rest, A:B, is the sort.
  EXPECT_EQ(extractVars(term("X:A:B")), (Pairs{{"X", "A:B"}}));
  EXPECT_EQ(extractVars(term("f(X)")), Pairs{});
}

TEST(Extract, LeftSidesOnlyInEquationOrderRepeatsIncluded) {
  const std::vector<EqD> eqs = testing::equations({"f(X:S) = Y:T", "g(Z:U,X:S) = 0"});
  const Pairs expected{{"X", "S"}, {"Z", "U"}, {"X", "S"}};
  // Y:T is missing because it stands on a right side. The plain vector and the EquationList must
  // give the same pairs.
  EXPECT_EQ(extract(eqs), expected);
  EXPECT_EQ(extract(EquationList(eqs)), expected);
}

TEST(RemoveVars, CutsEveryNameAtItsFirstColon) {
  // Unlike extraction, cutting also applies to names of calls: p:q becomes p.
  EXPECT_EQ(removeVars(term("p:q(X:S,g(Y:A:B),c)")), term("p(X,g(Y),c)"));
  EXPECT_EQ(removeVars(term("X:")), term("X"));
  // A node that is already a variable keeps its full name, colon included.
  EXPECT_EQ(removeVars(term("f($X:S,Y)")), term("f($X:S,Y)"));
}

TEST(FixT, TurnsLeavesNamedInTheListIntoVariables) {
  // The outer X has arguments and remains a call although X is in the list.
  EXPECT_EQ(fixT({"X", "Y"}, term("X(X,f(Y),Z)")), term("X($X,f($Y),Z)"));
  EXPECT_EQ(fixT({}, term("X")), term("X"));
}

}  // namespace
}  // namespace objcafe
