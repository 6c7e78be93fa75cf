// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "objcafe/writers.hpp"
#include "writers/nat_example.hpp"

namespace objcafe {
namespace {

// Pins the CafeOBJ text byte for byte, blanks included, for a full module, an empty one and a list
// of sorts alone.
TEST(StrCafeOBJ, NatModule) {
  EXPECT_EQ(
      strCafeOBJ(testing::natExample()),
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
      "}");
}

// The blank after the opening brace stays even with no section to follow, and no line feed comes
// after the closing one.
TEST(StrCafeOBJ, EmptyModuleHasOneLineFeed) {
  EXPECT_EQ(strCafeOBJ(Obj("M", {}, {}, {}, EquationList())), "mod! M { \n}");
}

TEST(StrCSorts, OneLinePerSortRepeatsKept) {
  EXPECT_EQ(strCSorts({}), "");
  EXPECT_EQ(strCSorts({"Nat", "Bool", "Nat"}), "   [Nat]\n   [Bool]\n   [Nat]\n");
}

}  // namespace
}  // namespace objcafe
