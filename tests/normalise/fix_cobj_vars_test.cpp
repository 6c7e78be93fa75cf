// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "normalise/term_notation.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

using testing::equations;
using testing::notation;
using Pairs = std::vector<VariablePair>;
using Lines = std::vector<std::string>;

// Runs fixCObjVars on small programs and checks the variables and equations that come out. A
// constant such as X:Nat in a left side is cut at its first colon to X, and the pair X, Nat is
// added behind the declared variables; right sides stay as written. Equations go in and are
// compared as text, by way of the helpers `equations` and `notation`. The later tests check that
// the program passed in is neither changed nor needed afterwards.
OBJProgram program(Pairs variables, const Lines& eqs) {
  return Obj("M", {"Nat"}, {}, std::move(variables), equations(eqs));
}

struct PassCase {
  const char* what;
  Pairs variables;
  Lines equations;
  Pairs expectedVariables;
  Lines expectedEquations;
};

// Collected pairs are unique by name and sort together: X:Nat, X:Int and X:Nat again give two
// pairs, though all three are cut to X. They are not matched against declared variables, which
// keep their own duplicates, so X can end up listed three times. Either part may be empty, and
// Y:A:B splits into Y and A:B. An operator with arguments, as in p:q(a), is cut to p but gives no
// variable. New pairs follow first occurrence, depth first: a(b(Y:S,X:T),Y:S) yields Y before X.
const PassCase kOnTheFlyCases[] = {
    {"module of the worked example",
     {{"N", "Nat"}},
     {"f(X:Nat,0) = g(X,N)", "h(X:Nat) = X:Nat"},
     {{"N", "Nat"}, {"X", "Nat"}},
     {"f(X,0) = g(X,N)", "h(X) = X:Nat"}},
    {"no equations", {{"N", "Nat"}}, {}, {{"N", "Nat"}}, {}},
    {"no ':' in left sides", {{"N", "Nat"}}, {"f(N) = g:h"}, {{"N", "Nat"}}, {"f(N) = g:h"}},
    {"a whole left side", {}, {"X:Nat = 0"}, {{"X", "Nat"}}, {"X = 0"}},
    {"only after an equation with nothing to cut",
     {},
     {"f(N) = 0", "g(X:Nat) = X:Nat"},
     {{"X", "Nat"}},
     {"f(N) = 0", "g(X) = X:Nat"}},
    {"same sort twice, then another sort",
     {},
     {"f(X:Nat,X:Int) = 0", "g(X:Nat) = 0"},
     {{"X", "Nat"}, {"X", "Int"}},
     {"f(X,X) = 0", "g(X) = 0"}},
    {"declared and on the fly: both kept, declared first",
     {{"X", "Nat"}, {"X", "Nat"}},
     {"f(X:Nat) = X"},
     {{"X", "Nat"}, {"X", "Nat"}, {"X", "Nat"}},
     {"f(X) = X"}},
    {"empty sort, sort holding ':', empty variable",
     {},
     {"f(X:,Y:A:B,:S) = 0"},
     {{"X", ""}, {"Y", "A:B"}, {"", "S"}},
     {"f(X,Y,) = 0"}},
    {"applied operator: cut, not collected", {}, {"p:q(a) = p:q(a)"}, {}, {"p(a) = p:q(a)"}},
    {"right sides: neither collected nor cut",
     {},
     {"f(Y:S) = g(X:Nat,Y:S)"},
     {{"Y", "S"}},
     {"f(Y) = g(X:Nat,Y:S)"}},
    {"first occurrences, depth first, left to right",
     {},
     {"a(b(Y:S,X:T),Y:S) = 0", "c(X:T,Z:U) = 0"},
     {{"Y", "S"}, {"X", "T"}, {"Z", "U"}},
     {"a(b(Y,X),Y) = 0", "c(X,Z) = 0"}},
    {"variables are left alone", {}, {"f($X:S,X:S) = 0"}, {{"X", "S"}}, {"f($X:S,X) = 0"}},
};

TEST(FixCObjVars, CollectsOnTheFlyVariablesAndCutsLeftSides) {
  for (const PassCase& c : kOnTheFlyCases) {
    SCOPED_TRACE(c.what);
    // The program is a temporary here, whereas the next test passes a named one, which has to
    // survive unchanged.
    OBJProgram fixed = fixCObjVars(program(c.variables, c.equations));
    EXPECT_EQ(fixed.variables, c.expectedVariables);
    EXPECT_EQ(notation(fixed.equations), c.expectedEquations);
    EXPECT_EQ(fixed.name, "M");
    EXPECT_EQ(fixed.sorts, std::vector<std::string>{"Nat"});
  }
}

TEST(FixCObjVars, LeavesAProgramItWasGivenAsACopyUnchanged) {
  const OBJProgram original = program({{"N", "Nat"}}, {"f(X:Nat,N) = X:Nat"});
  OBJProgram fixed = fixCObjVars(original);
  EXPECT_EQ(notation(original.equations), Lines{"f(X:Nat,N) = X:Nat"});
  EXPECT_EQ(original.variables, (Pairs{{"N", "Nat"}}));
  EXPECT_EQ(notation(fixed.equations), Lines{"f(X,N) = X:Nat"});
}

TEST(FixCObjVars, CopyOutlivesTheOriginal) {
  // Names built in code live in the store itself, not in a module text.
  auto original = std::make_unique<OBJProgram>(program({}, {"f(X:Nat,Y:Int) = X"}));
  OBJProgram fixed = fixCObjVars(*original);
  // From here on, a result that still referred to names in the original's store would read freed
  // memory.
  original.reset();
  EXPECT_EQ(notation(fixed.equations), Lines{"f(X,Y) = X"});
  EXPECT_EQ(fixed.variables, (Pairs{{"X", "Nat"}, {"Y", "Int"}}));
}

TEST(FixCObjVars, CutsTheLeftSideOfAnEquationWhoseSidesAreOneTerm) {
  // Both sides are given the same term. Cutting a node shared by the two would change the right
  // side as well, which must keep X:Nat.
  const Term t = testing::term("f(X:Nat)");
  OBJProgram fixed = fixCObjVars(Obj("M", {}, {}, {}, {Eq(t, t)}));
  EXPECT_EQ(notation(fixed.equations), Lines{"f(X) = f(X:Nat)"});
}

}  // namespace
}  // namespace objcafe
