// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "normalise/term_notation.hpp"
#include "objcafe/normalise.hpp"
#include "objcafe/writers.hpp"

namespace objcafe {
namespace {

TEST(ResolutionWalkthrough, NatModuleAsReadResolvesAndRendersAsCafeOBJ) {
  // nat.obj as the reader builds it: calls only, M:Nat one name.
  OBJProgram read =
      Obj("NAT", {"Nat"},
          {Op("0", false, {"Nat"}, {}), Op("s", false, {"Nat", "Nat"}, {}),
           Op("add", false, {"Nat", "Nat", "Nat"}, {})},
          {{"N", "Nat"}}, testing::equations({"add(N,0) = N", "add(N,s(M:Nat)) = s(add(N,M))"}));

  // The first pass cuts M:Nat to M on the left side and appends M after the declared N. The
  // notation shows no "$" yet: N and M are still constants at this point.
  OBJProgram cut = fixCObjVars(std::move(read));
  EXPECT_EQ(cut.variables, (std::vector<VariablePair>{{"N", "Nat"}, {"M", "Nat"}}));
  EXPECT_EQ(testing::notation(cut.equations),
            (std::vector<std::string>{"add(N,0) = N", "add(N,s(M)) = s(add(N,M))"}));

  // With M now in the list, the second pass also reaches the plain M on the right side of the
  // second equation.
  OBJProgram resolved = fixVariables(std::move(cut));
  EXPECT_EQ(testing::notation(resolved.equations),
            (std::vector<std::string>{"add($N,0) = $N", "add($N,s($M)) = s(add($N,$M))"}));

  // The "$" belongs to the test notation alone; rendered variables appear by name. An operator
  // without argument sorts leaves two spaces between ":" and "->", an empty strategy is written as
  // (), and N and M share one vars line because they have the same sort.
  EXPECT_EQ(strCafeOBJ(resolved),
            "mod! NAT { \n"
            "   [Nat]\n"
            "   op 0 :  -> Nat {constr strat: ()} .\n"
            "   op s : Nat -> Nat {constr strat: ()} .\n"
            "   op add : Nat Nat -> Nat {constr strat: ()} .\n"
            "   vars N M : Nat .\n"
            "   eq add(N,0) = N .\n"
            "   eq add(N,s(M)) = s(add(N,M)) .\n"
            "}");
}

TEST(ResolutionWalkthrough, TermAMillionLevelsDeepIsResolvedRenderedAndDestroyed) {
  // Deep enough that a pass, a renderer or a destructor using one stack frame per level would be
  // likely to exhaust the stack.
  constexpr std::size_t kDepth = 1'000'000;
  // Opens all calls, adds the leaf, then closes them, so a depth of 2 with leaf X would give
  // s(s(X)). The loops keep the construction itself free of recursion.
  auto chain = [](std::string_view leaf, bool variable = false) {
    TermBuilder builder;
    for (std::size_t i = 0; i < kDepth; ++i) builder.openCall("s");
    if (variable) {
      builder.addVar(leaf);
    } else {
      builder.addCall(leaf);
    }
    for (std::size_t i = 0; i < kDepth; ++i) builder.closeCall();
    return std::move(builder).build();
  };
  {
    // The left leaf declares X and the right leaf merely uses it, so both passes must reach the
    // innermost level. The enclosing block ends the life of every deep term within the test.
    OBJProgram resolved =
        fixVariables(fixCObjVars(Obj("DEEP", {"Nat"}, {}, {}, {Eq(chain("X:Nat"), chain("X"))})));
    EXPECT_EQ(resolved.variables, (std::vector<VariablePair>{{"X", "Nat"}}));
    const EqD equation = resolved.equations[0];
    // The expected term is built with a variable leaf directly, without the passes. Terms are
    // compared as they are because notation() recurses once per level and is meant for small
    // terms.
    const Term resolvedChain = chain("X", true);
    EXPECT_EQ(equation.left, resolvedChain);
    EXPECT_EQ(equation.right, resolvedChain);

    std::string nested;
    // Each level adds "s(" in front and ")" behind, three characters, and the leaf adds one:
    // 3,000,001 in total.
    nested.reserve(3 * kDepth + 1);
    for (std::size_t i = 0; i < kDepth; ++i) nested += "s(";
    nested += 'X';
    nested.append(kDepth, ')');

    const std::string cafe = strCafeOBJ(resolved);
    EXPECT_EQ(cafe, "mod! DEEP { \n   [Nat]\n   var X : Nat .\n   eq " + nested + " = " + nested
                        + " .\n}");
    // The second renderer gets the same program, since it has to walk the deep terms on its own. A
    // single sort and a single variable use the singular words sort and var.
    const std::string obj = strOBJ(resolved);
    EXPECT_EQ(obj, "obj DEEP is \n   sort Nat .\n   var X : Nat .\n   eq " + nested + " = " + nested
                       + " .\nendo");
  }
}

}  // namespace
}  // namespace objcafe
