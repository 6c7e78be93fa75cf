// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "objcafe/writers.hpp"
#include "writers/nat_example.hpp"

namespace objcafe {
namespace {

// Pins the text strOBJ and strSorts produce, with the full NAT module first and then the empty and
// repeated inputs by themselves.
TEST(StrOBJ, NatModule) {
  EXPECT_EQ(strOBJ(testing::natExample()),
            "obj NAT is \n"
            "   sorts Nat Bool .\n"
            "   op 0 :  -> Nat [strat ()] .\n"
            "   op s_ : Nat -> Nat [strat (1 0)] .\n"
            "   op _+_ : Nat Nat -> Nat [strat (1 2 0)] .\n"
            "   vars N M : Nat .\n"
            "   var B : Bool .\n"
            "   eq _+_(N,0) = N .\n"
            "   eq _+_(N,s_(M)) = s_(_+_(N,M)) .\n"
            "endo");
}

TEST(StrOBJ, EmptyModuleStillDeclaresSorts) {
  EXPECT_EQ(strOBJ(Obj("M", {}, {}, {}, EquationList())), "obj M is \n   sorts  .\nendo");
}

// The keyword follows the number of names: "sort" for exactly one, "sorts" for none or several.
// The second "Nat" is not merged with the first.
TEST(StrSorts, AlwaysOneLine) {
  EXPECT_EQ(strSorts({}), "   sorts  .\n");
  EXPECT_EQ(strSorts({"Nat"}), "   sort Nat .\n");
  EXPECT_EQ(strSorts({"Nat", "Bool", "Nat"}), "   sorts Nat Bool Nat .\n");
}

}  // namespace
}  // namespace objcafe
