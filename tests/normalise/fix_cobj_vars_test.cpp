// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "model/term_store.hpp"
#include "normalise/term_notation.hpp"
#include "objcafe/normalise.hpp"

namespace objcafe {
namespace {

using testing::equations;
using testing::notation;
using Pairs = std::vector<VariablePair>;
using Lines = std::vector<std::string>;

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
  EXPECT_NE(fixed.equations.store(), original.equations.store());
}

TEST(FixCObjVars, RewritesInPlaceWhatNobodyElseHolds) {
  OBJProgram owned = program({}, {"f(X:Nat) = X:Nat"});
  const TermStore* store = owned.equations.store().get();
  OBJProgram fixed = fixCObjVars(std::move(owned));
  EXPECT_EQ(fixed.equations.store().get(), store);
  EXPECT_EQ(notation(fixed.equations), Lines{"f(X) = X:Nat"});
}

TEST(FixCObjVars, SharesTheEquationsWhenNothingIsCut) {
  const OBJProgram original = program({}, {"f(X) = g:h"});
  EXPECT_EQ(fixCObjVars(original).equations.store(), original.equations.store());
}

TEST(FixCObjVars, CopyOutlivesTheOriginal) {
  // Names built in code live in the store itself, not in a module text.
  auto original = std::make_unique<OBJProgram>(program({}, {"f(X:Nat,Y:Int) = X"}));
  OBJProgram fixed = fixCObjVars(*original);
  original.reset();
  EXPECT_EQ(notation(fixed.equations), Lines{"f(X,Y) = X"});
  EXPECT_EQ(fixed.variables, (Pairs{{"X", "Nat"}, {"Y", "Int"}}));
}

TEST(FixCObjVars, CutsALeftSideThatSharesItsNodesWithTheRightSide) {
  const Term t = testing::term("f(X:Nat)");
  auto store = storeWithSymbolsOf(*t.store());
  store->nodes = t.store()->nodes;
  OBJProgram shared = Obj("M", {}, {}, {}, EquationList(std::move(store), {{0, 0}}));
  OBJProgram fixed = fixCObjVars(std::move(shared));
  EXPECT_EQ(notation(fixed.equations), Lines{"f(X) = f(X:Nat)"});
}

TEST(FixCObjVars, AHugeListIsCutInPlaceOnlyWhenNoSidesShareNodes) {
  // Enough nodes for the sides to be checked in two halves side by side. Equation i is
  // "X:Nat = X:Nat", its left side at node 2i and its right side at node 2i + 1, unless a
  // left side is made to be the right side before it.
  constexpr std::size_t kCount = (std::size_t{1} << 21) + 8;
  struct Case {
    const char* what;
    std::size_t sharing;  // the equation whose left side is its predecessor's right side
  };
  const Case cases[] = {
      {"no sharing", 0}, {"across the halves", kCount / 2}, {"within the upper half", kCount - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = std::make_shared<TermStore>();
    store->names = {"X:Nat"};
    store->nodes.assign(2 * kCount, TermNode{0, 0});
    std::vector<EquationList::Roots> roots;
    for (std::size_t i = 0; i < kCount; ++i) roots.push_back({2 * i, 2 * i + 1});
    if (c.sharing != 0) roots[c.sharing].left = roots[c.sharing - 1].right;
    const TermStore* before = store.get();
    OBJProgram read = Obj("M", {}, {}, {}, EquationList(std::move(store), std::move(roots)));

    const OBJProgram fixed = fixCObjVars(std::move(read));
    const TermStore& after = *fixed.equations.store();
    EXPECT_EQ(&after == before, c.sharing == 0);
    const std::uint32_t cut = after.nodes[fixed.equations.roots()[0].left].symbol();
    EXPECT_EQ(after.names[cut], "X");
    std::size_t wrong = 0;
    for (const EquationList::Roots& sides : fixed.equations.roots()) {
      wrong += static_cast<std::size_t>(after.nodes[sides.left].symbol() != cut)
               + static_cast<std::size_t>(after.nodes[sides.right].symbol() != 0);
    }
    EXPECT_EQ(wrong, 0U);
  }
}

TEST(FixCObjVars, CutNamesReuseEqualNames) {
  OBJProgram fixed = fixCObjVars(program({}, {"f(X:Nat,X:Int,X) = X"}));
  const TermStore& store = *fixed.equations.store();
  const std::size_t left = fixed.equations.roots()[0].left;
  EXPECT_EQ(store.nodes[left + 1].symbol(), store.nodes[left + 3].symbol());
  EXPECT_EQ(store.nodes[left + 2].symbol(), store.nodes[left + 3].symbol());
}

}  // namespace
}  // namespace objcafe
