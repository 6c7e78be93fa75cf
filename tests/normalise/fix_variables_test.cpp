// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "normalise/term_notation.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

using testing::equations;
using testing::notation;
using Pairs = std::vector<VariablePair>;
using Lines = std::vector<std::string>;

// Builds a module M with no sorts and no operators, so the variable list and the equations are the
// only inputs a test varies. The equation lines use the test notation, where a plain name is a
// constant and "$" marks a variable.
OBJProgram program(Pairs variables, const Lines& eqs) {
  return Obj("M", {}, {}, std::move(variables), equations(eqs));
}

// One run of fixVariables. Expected holds one line per equation; there is no expected variable
// list, because the pass must hand back the one it was given.
struct ResolveCase {
  const char* what;
  Pairs variables;
  Lines equations;
  Lines expected;
};

// A name becomes a variable only when it is a leaf and equals a listed name exactly. In N(N) the
// outer N has an argument and stays a call, while the inner one turns into $N. The notation keeps
// spaces, so "N " with its trailing space is a different name from N, just as n, NN and N:Nat are.
const ResolveCase kResolveCases[] = {
    {"leaves on both sides", {{"N", "Nat"}}, {"f(N,0) = N"}, {"f($N,0) = $N"}},
    {"an applied operator named like a variable stays a call",
     {{"N", "Nat"}},
     {"N(N) = g(N(0))"},
     {"N($N) = g(N(0))"}},
    {"names compare exactly", {{"N", "Nat"}}, {"f(n,N ,NN) = N:Nat"}, {"f(n,N ,NN) = N:Nat"}},
    {"repeated and unrelated variables do no harm",
     {{"X", "S"}, {"X", "T"}, {"Y", "S"}},
     {"X = Y", "Z = f(X)"},
     {"$X = $Y", "Z = f($X)"}},
    {"no variables", {}, {"X = Y"}, {"X = Y"}},
};

TEST(FixVariables, TurnsLeavesNamedLikeVariablesIntoVariables) {
  for (const ResolveCase& c : kResolveCases) {
    // Names the case in a failure message, which would otherwise show only the two differing
    // values.
    SCOPED_TRACE(c.what);
    OBJProgram fixed = fixVariables(program(c.variables, c.equations));
    EXPECT_EQ(notation(fixed.equations), c.expected);
    // The list must come back with its order and repeats intact, including X listed under both S
    // and T.
    EXPECT_EQ(fixed.variables, c.variables);
  }
}

TEST(FixVariables, LeavesAProgramItWasGivenAsACopyUnchanged) {
  // Being const, the original cannot be moved from. Both programs are printed after the call, so a
  // pass that wrote through to the argument's equations would show up as $N in the first check.
  const OBJProgram original = program({{"N", "Nat"}}, {"f(N) = N"});
  OBJProgram fixed = fixVariables(original);
  EXPECT_EQ(notation(original.equations), Lines{"f(N) = N"});
  EXPECT_EQ(notation(fixed.equations), Lines{"f($N) = $N"});
}

// Both passes in the order the reader applies them.
OBJProgram resolve(OBJProgram program) {
  // The order matters: fixCObjVars cuts X:Nat to X and adds X to the variable list, and
  // fixVariables turns only listed names into variables. Run the other way round, a plain X on a
  // right side would still be unlisted and would stay a constant.
  return fixVariables(fixCObjVars(std::move(program)));
}

TEST(VariableResolution, WorkedExample) {
  OBJProgram resolved =
      resolve(program({{"N", "Nat"}}, {"f(X:Nat,0) = g(X,N)", "h(X:Nat) = X:Nat"}));
  // The declared N stays in front and X is appended once, although X:Nat stands on the left of
  // both equations.
  EXPECT_EQ(resolved.variables, (Pairs{{"N", "Nat"}, {"X", "Nat"}}));
  // The right side of h keeps X:Nat, because colons are cut on left sides only and the whole name
  // X:Nat does not equal the listed X.
  EXPECT_EQ(notation(resolved.equations), (Lines{"f($X,0) = g($X,$N)", "h($X) = X:Nat"}));
}

TEST(VariableResolution, ScopeIsTheWholeModule) {
  // Only the second equation declares X, yet the X of the equation before it and of the one after
  // it become variables too, so the whole list has to be collected before any leaf is resolved.
  OBJProgram resolved = resolve(program({}, {"f(X) = X", "g(X:Nat) = 0", "h(0) = X"}));
  EXPECT_EQ(notation(resolved.equations), (Lines{"f($X) = $X", "g($X) = 0", "h(0) = $X"}));
}

TEST(VariableResolution, ALeftSideThatIsOneDeclarationBecomesAVariable) {
  // Here the leaf is the root of the left side, with no call around it. The same name inside the
  // right side stays uncut.
  OBJProgram resolved = resolve(program({}, {"X:Nat = s(X:Nat)"}));
  EXPECT_EQ(notation(resolved.equations), Lines{"$X = s(X:Nat)"});
}

TEST(VariableResolution, ASecondRunChangesNothing) {
  OBJProgram once = resolve(program({{"N", "Nat"}}, {"f(X:Nat,N) = g(X,N)"}));
  // Passes once as an lvalue, so it is still there to compare with. After the first run no left
  // side has a colon name left to cut, so nothing new may be added to the list.
  OBJProgram twice = resolve(once);
  EXPECT_EQ(twice.variables, once.variables);
  EXPECT_EQ(notation(twice.equations), notation(once.equations));
}

}  // namespace
}  // namespace objcafe
