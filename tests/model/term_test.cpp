// SPDX-License-Identifier: MIT
#include "objcafe/model.hpp"

#include <gtest/gtest.h>

namespace objcafe {
namespace {

// Builds terms, equations and operators in code and reads them back through their accessors. Terms
// are made either by nesting Call and Var or by a TermBuilder, whose open and close calls must
// pair up before build consumes it. Equality goes by structure, and a subterm obtained from
// arguments() behaves as a whole term in comparisons, counts and further building.
TEST(Term, CallAndVarKeepShapeAndNames) {
  Term t = Call("f", {Var("X"), Call("g", {Call("0")})});
  EXPECT_TRUE(t.isCall());
  EXPECT_EQ(t.name(), "f");
  ASSERT_EQ(t.arity(), 2u);
  auto args = t.arguments();
  EXPECT_TRUE(args[0].isVar());
  EXPECT_EQ(args[0].name(), "X");
  EXPECT_EQ(args[1], Call("g", {Call("0")}));
  EXPECT_EQ(t.nodeCount(), 4u);
  // The constant X and the variable X share a name but differ in kind, so the terms are unequal.
  EXPECT_FALSE(t == Call("f", {Call("X"), Call("g", {Call("0")})}));
}

TEST(Term, DeepTermIsBuiltCopiedComparedAndDestroyedWithoutRecursion) {
  // At this depth a function that called itself once per level would be likely to overflow the
  // stack, at the latest when the terms are destroyed at the end of the test.
  constexpr int kDepth = 1'000'000;
  TermBuilder builder;
  for (int i = 0; i < kDepth; ++i) builder.openCall("s");
  builder.addCall("0");
  for (int i = 0; i < kDepth; ++i) builder.closeCall();
  Term deep = std::move(builder).build();
  // A million s nodes and the single 0 inside them.
  EXPECT_EQ(deep.nodeCount(), kDepth + 1u);
  Term copy = Call("wrap", {deep});
  EXPECT_EQ(copy.arguments()[0], deep);
}

TEST(Term, ASubtermComparesAsATermOfItsOwn) {
  const Term whole = Call("f", {Call("g", {Call("h", {Var("X")})}), Call("0")});
  const Term inner = whole.arguments()[0];
  EXPECT_EQ(inner, Call("g", {Call("h", {Var("X")})}));
  EXPECT_EQ(inner.arity(), 1u);
  // Counts g, h and X only; the 0 that follows inner inside `whole` must not leak in.
  EXPECT_EQ(inner.nodeCount(), 3u);
  EXPECT_EQ(Call("wrap", {inner, inner}).arguments()[1], inner);
  EXPECT_FALSE(inner == Call("g", {Call("h", {Call("X")})}));
  // The left term's arguments are a prefix of the right one's, so a comparison that stopped at the
  // shorter list would call them equal.
  EXPECT_FALSE(Call("f", {Call("a")}) == Call("f", {Call("a"), Call("b")}));
}

TEST(Term, ACallBuiltWithoutArgumentsIsAConstant) {
  TermBuilder builder;
  builder.openCall("f");
  builder.openCall("c");
  builder.closeCall();
  builder.closeCall();
  const Term t = std::move(builder).build();
  EXPECT_EQ(t, Call("f", {Call("c")}));
  EXPECT_EQ(t.arguments()[0].arity(), 0u);
}

TEST(EquationList, ReturnsEquationsInOrder) {
  EquationList eqs({Eq(Call("a"), Call("b")), Eq(Call("f", {Var("X")}), Var("X"))});
  ASSERT_EQ(eqs.size(), 2u);
  EXPECT_EQ(eqs[0].left, Call("a"));
  EXPECT_EQ(eqs[1].left, Call("f", {Var("X")}));
  EXPECT_EQ(eqs[1].right, Var("X"));
}

TEST(OperatorList, ReturnsEveryFieldOfEveryOperatorInOrder) {
  // Neighbours differ in the number of sorts and strategy numbers, and the last has neither name
  // nor sorts, so a field read with the wrong bounds would show up in another operator's line.
  const OperatorList ops{
      Op("0", false, {"Nat"}, {}), Op("c", true, {"A", "B", "C"}, {-1, 0}), Op("", false, {}, {2})};
  ASSERT_EQ(ops.size(), 3u);
  std::vector<std::string> described;
  for (const OpD& op : ops) {
    std::string text = op.name + (op.constructor ? " constr" : "") + " :";
    for (const std::string& sort : op.rank) text += " " + sort;
    text += " (";
    for (std::int32_t number : op.strategy) text += " " + std::to_string(number);
    described.push_back(text + " )");
  }
  EXPECT_EQ(described,
            (std::vector<std::string>{"0 : Nat ( )", "c constr : A B C ( -1 0 )", " : ( 2 )"}));
  EXPECT_TRUE(OperatorList().empty());
}

TEST(Program, ErrorProgramIsRecognisedByName) {
  OBJProgram error = errorProgram();
  EXPECT_TRUE(isErrorProgram(error));
  EXPECT_TRUE(error.sorts.empty() && error.operators.empty() && error.variables.empty()
              && error.equations.empty());
  // A user's module may be called Error without being taken for the error program.
  EXPECT_FALSE(isErrorProgram(Obj("Error", {}, {}, {}, std::vector<EqD>{})));
}

}  // namespace
}  // namespace objcafe
