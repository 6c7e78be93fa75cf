// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objcafe/writers.hpp"
#include "writers/nat_example.hpp"

namespace objcafe {
namespace {

// Pins the whole text the two module writers give for the same OBJProgram, and the text of the
// sort lines alone. Each case sends one value through both writers and compares the results byte
// for byte, so a change to one language's layout shows up beside the other's unchanged text. The
// cases share no state, and their order does not matter.
struct ModuleCase {
  const char* what;
  OBJProgram program;
  const char* cafeOBJ;
  const char* obj;
};

TEST(ModuleText, BothLanguages) {
  // natExample lists N, B and M in that order, yet both texts read "vars N M : Nat" and then "var
  // B : Bool". Variables are grouped by sort, in the order each sort first appears.
  const ModuleCase cases[] = {
      {"the NAT module", testing::natExample(),
       "mod! NAT { \n"
       "   [Nat]\n"
       "   [Bool]\n"
       "   op 0 :  -> Nat {constr strat: ()} .\n"
       "   op s_ : Nat -> Nat {constr strat: (1 0)} .\n"
       "   op _+_ : Nat Nat -> Nat {constr strat: (1 2 0)} .\n"
       "   vars N M : Nat .\n"
       "   var B : Bool .\n"
       "   eq _+_(N,0) = N .\n"
       "   eq _+_(N,s_(M)) = s_(_+_(N,M)) .\n"
       "}",
       "obj NAT is \n"
       "   sorts Nat Bool .\n"
       "   op 0 :  -> Nat [strat ()] .\n"
       "   op s_ : Nat -> Nat [strat (1 0)] .\n"
       "   op _+_ : Nat Nat -> Nat [strat (1 2 0)] .\n"
       "   vars N M : Nat .\n"
       "   var B : Bool .\n"
       "   eq _+_(N,0) = N .\n"
       "   eq _+_(N,s_(M)) = s_(_+_(N,M)) .\n"
       "endo"},
      {"no declarations: one line feed in CafeOBJ, a sort line all the same in OBJ",
       Obj("M", {}, {}, {}, EquationList()), "mod! M { \n}", "obj M is \n   sorts  .\nendo"},
  };
  for (const ModuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(strCafeOBJ(c.program), c.cafeOBJ);
    EXPECT_EQ(strOBJ(c.program), c.obj);
  }
}

struct SortsCase {
  std::vector<std::string> sorts;
  const char* cafeOBJ;
  const char* obj;
};

TEST(SortLines, BothLanguages) {
  // CafeOBJ gives each name a bracketed line, OBJ joins them on one. A repeated sort is kept in
  // both, and an empty OBJ list leaves two blanks before the period.
  const SortsCase cases[] = {
      {{}, "", "   sorts  .\n"},
      {{"Nat"}, "   [Nat]\n", "   sort Nat .\n"},
      {{"Nat", "Bool", "Nat"}, "   [Nat]\n   [Bool]\n   [Nat]\n", "   sorts Nat Bool Nat .\n"},
  };
  for (const SortsCase& c : cases) {
    EXPECT_EQ(strCSorts(c.sorts), c.cafeOBJ) << c.obj;
    EXPECT_EQ(strSorts(c.sorts), c.obj) << c.obj;
  }
}

}  // namespace
}  // namespace objcafe
