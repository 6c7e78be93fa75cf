// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "objcafe/writers.hpp"

namespace objcafe {
namespace {

// Pins the line each writer gives for one operator, and then the text for a list of operators,
// which must be those same lines joined with nothing between them. A last test requires an
// operator without a rank to be refused by the line writers and by strCafeOBJ, which passes the
// exception on.
struct OperatorCase {
  OpD op;
  const char* cafeOBJ;
  const char* obj;
};

// The last sort of a rank is the result: {"Bool", "S", "S", "S"} prints as "Bool S S -> S", and
// {"Nat"} as a constant with nothing before the arrow. Strategy numbers print as given, negative
// ones and both int32 limits included.
const OperatorCase kOperators[] = {
    {Op("0", false, {"Nat"}, {}), "   op 0 :  -> Nat {constr strat: ()} .\n",
     "   op 0 :  -> Nat [strat ()] .\n"},
    {Op("c", true, {"Nat"}, {0}), "   op c :  -> Nat {constr strat: (0)} .\n",
     "   op c :  -> Nat [strat (0)] .\n"},
    {Op("if_then_else_", false, {"Bool", "S", "S", "S"}, {1, 0}),
     "   op if_then_else_ : Bool S S -> S {constr strat: (1 0)} .\n",
     "   op if_then_else_ : Bool S S -> S [strat (1 0)] .\n"},
    {Op("f", false, {"A", "B"}, {-1, 10, -20}), "   op f : A -> B {constr strat: (-1 10 -20)} .\n",
     "   op f : A -> B [strat (-1 10 -20)] .\n"},
    {Op("g", false, {"A", "B"}, {INT32_MIN, INT32_MAX}),
     "   op g : A -> B {constr strat: (-2147483648 2147483647)} .\n",
     "   op g : A -> B [strat (-2147483648 2147483647)] .\n"},
};

TEST(OperatorLines, BothLanguages) {
  std::vector<OpD> all;
  std::string cafeLines;
  std::string objLines;
  for (const OperatorCase& c : kOperators) {
    EXPECT_EQ(strCOp(c.op), c.cafeOBJ);
    EXPECT_EQ(strOp(c.op), c.obj);
    all.push_back(c.op);
    cafeLines += c.cafeOBJ;
    objLines += c.obj;
  }
  EXPECT_EQ(strCOps(all), cafeLines);
  EXPECT_EQ(strOps(all), objLines);
}

TEST(OperatorLines, EmptyRankIsRefused) {
  const OpD noRank = Op("f", false, {}, {});
  EXPECT_THROW(strCOp(noRank), std::invalid_argument);
  EXPECT_THROW(strOp(noRank), std::invalid_argument);
  EXPECT_THROW(strCafeOBJ(Obj("M", {}, {noRank}, {}, EquationList())), std::invalid_argument);
}

}  // namespace
}  // namespace objcafe
