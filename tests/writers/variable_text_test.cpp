// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "normalise/term_notation.hpp"
#include "objcafe/writers.hpp"

namespace objcafe {
namespace {

using Pairs = std::vector<VariablePair>;

// `variables` is the input in order; `expected` is the whole output, compared byte for byte,
// spaces and newlines included.
struct VarsCase {
  const char* what;
  Pairs variables;
  const char* expected;
};

// A group of two or more entries takes "vars", and repeats count, so X twice gives "vars X X". An
// empty sort still keeps the spaces on both sides of it, hence two before the full stop.
const VarsCase kVarsCases[] = {
    {"none", {}, ""},
    {"one", {{"X", "S"}}, "   var X : S .\n"},
    {"groups need not be adjacent",
     {{"X", "S"}, {"Y", "T"}, {"Z", "S"}},
     "   vars X Z : S .\n   var Y : T .\n"},
    {"sorts compare exactly",
     {{"X", "Nat"}, {"Y", "nat"}, {"Z", "Nat "}},
     "   var X : Nat .\n   var Y : nat .\n   var Z : Nat  .\n"},
    {"repeats kept", {{"X", "S"}, {"X", "S"}}, "   vars X X : S .\n"},
    {"empty sort and sort with ':'",
     {{"X", ""}, {"Y", "A:B"}, {"Z", ""}},
     "   vars X Z :  .\n   var Y : A:B .\n"},
};

TEST(StrVars, OneLinePerSortInOrderOfFirstMember) {
  for (const VarsCase& c : kVarsCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(strVars(c.variables), c.expected);
  }
}

TEST(StrVar, GroupLine) {
  EXPECT_EQ(strVar({{"X", "S"}}), "   var X : S .\n");
  EXPECT_EQ(strVar({{"X", "S"}, {"Y", "S"}, {"Z", "S"}}), "   vars X Y Z : S .\n");
  // An empty group has no sort to print, so it throws, while strVars turns an empty list into
  // empty text.
  EXPECT_THROW(strVar({}), std::invalid_argument);
}

TEST(GroupBy2, GroupsByFirstMemberKeepingOrder) {
  const auto sameParity = [](int a, int b) { return (a - b) % 2 == 0; };
  EXPECT_EQ(groupBy2(sameParity, std::vector<int>{}), std::vector<std::vector<int>>{});
  EXPECT_EQ(groupBy2(sameParity, std::vector<int>{3, 4, 5, 3, 6}),
            (std::vector<std::vector<int>>{{3, 5, 3}, {4, 6}}));
  // The test is always asked with the group's first member first.
  const auto divides = [](int a, int b) { return b % a == 0; };
  // 6 is divisible by both 2 and 3 and joins the earlier group. With the arguments swapped, 2 % 4
  // is 2, so 4 would open a group of its own.
  EXPECT_EQ(groupBy2(divides, std::vector<int>{2, 3, 4, 6, 9}),
            (std::vector<std::vector<int>>{{2, 4, 6}, {3, 9}}));
}

TEST(StrVars, AgreesWithGroupBy2BySort) {
  // The fixed seed and plain remainders give the same rounds on every run, so a reported round can
  // be reproduced.
  std::mt19937 random(7);
  const char* const names[] = {"X", "Y", "Z", "N"};
  // "S", "s" and "S:T" would merge wrongly if sorts were compared without case or only up to the
  // colon.
  const char* const sorts[] = {"S", "T", "s", "S:T", ""};
  for (int round = 0; round < 200; ++round) {
    Pairs variables;
    // Between 0 and 11 variables; at 0 there are no groups and `expected` stays empty.
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      variables.push_back({names[random() % 4], sorts[random() % 5]});
    }
    std::string expected;
    const auto sameSort = [](const VariablePair& a, const VariablePair& b) {
      return a.sort == b.sort;
    };
    // Each group holds at least its first member, so strVar does not throw here.
    for (const Pairs& group : groupBy2(sameSort, variables)) expected += strVar(group);
    ASSERT_EQ(strVars(variables), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace objcafe
