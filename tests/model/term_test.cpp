// SPDX-License-Identifier: MIT
#include "objcafe/model.hpp"

#include <gtest/gtest.h>

namespace objcafe {
namespace {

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
  EXPECT_FALSE(t == Call("f", {Call("X"), Call("g", {Call("0")})}));
}

TEST(Term, DeepTermIsBuiltCopiedComparedAndDestroyedWithoutRecursion) {
  constexpr int kDepth = 1'000'000;
  TermBuilder builder;
  for (int i = 0; i < kDepth; ++i) builder.openCall("s");
  builder.addCall("0");
  for (int i = 0; i < kDepth; ++i) builder.closeCall();
  Term deep = std::move(builder).build();
  EXPECT_EQ(deep.nodeCount(), kDepth + 1u);
  Term copy = Call("wrap", {deep});
  EXPECT_EQ(copy.arguments()[0], deep);
}

TEST(EquationList, SharesOneStoreAndReturnsEquationsInOrder) {
  EquationList eqs({Eq(Call("a"), Call("b")), Eq(Call("f", {Var("X")}), Var("X"))});
  ASSERT_EQ(eqs.size(), 2u);
  EXPECT_EQ(eqs[1].left, Call("f", {Var("X")}));
  EXPECT_EQ(eqs[1].right, Var("X"));
  EXPECT_EQ(eqs[0].left.store(), eqs[1].right.store());
}

TEST(Program, ErrorProgramIsRecognisedByName) {
  OBJProgram error = errorProgram();
  EXPECT_TRUE(isErrorProgram(error));
  EXPECT_TRUE(error.sorts.empty() && error.operators.empty() && error.variables.empty()
              && error.equations.empty());
  EXPECT_FALSE(isErrorProgram(Obj("Error", {}, {}, {}, std::vector<EqD>{})));
}

}  // namespace
}  // namespace objcafe
