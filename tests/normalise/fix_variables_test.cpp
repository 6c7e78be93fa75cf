// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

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
  return Obj("M", {}, {}, std::move(variables), equations(eqs));
}

struct ResolveCase {
  const char* what;
  Pairs variables;
  Lines equations;
  Lines expected;
};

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
    SCOPED_TRACE(c.what);
    OBJProgram fixed = fixVariables(program(c.variables, c.equations));
    EXPECT_EQ(notation(fixed.equations), c.expected);
    EXPECT_EQ(fixed.variables, c.variables);
  }
}

TEST(FixVariables, LeavesAProgramItWasGivenAsACopyUnchanged) {
  const OBJProgram original = program({{"N", "Nat"}}, {"f(N) = N"});
  OBJProgram fixed = fixVariables(original);
  EXPECT_EQ(notation(original.equations), Lines{"f(N) = N"});
  EXPECT_EQ(notation(fixed.equations), Lines{"f($N) = $N"});
}

TEST(FixVariables, RewritesInPlaceWhatNobodyElseHoldsAndSharesWhenNothingChanges) {
  OBJProgram owned = program({{"N", "Nat"}}, {"f(N) = N"});
  const TermStore* store = owned.equations.store().get();
  EXPECT_EQ(fixVariables(std::move(owned)).equations.store().get(), store);

  const OBJProgram unchanged = program({{"N", "Nat"}}, {"f(M) = M"});
  EXPECT_EQ(fixVariables(unchanged).equations.store(), unchanged.equations.store());
}

TEST(FixVariables, MarksEveryLeafOfAHugeStore) {
  // Enough nodes for the scan to be shared between two threads; in place, and in a copy
  // when the store is shared.
  constexpr std::uint32_t kArguments = (std::uint32_t{1} << 22) + 3;
  auto hugeProgram = [] {
    auto store = std::make_shared<TermStore>();
    store->names = {"f", "N", "x"};
    store->nodes.push_back({0, kArguments});
    for (std::uint32_t i = 0; i < kArguments; ++i) store->nodes.push_back({1 + i % 2, 0});
    store->nodes.push_back({1, 0});
    const std::size_t right = store->nodes.size() - 1;
    return Obj("M", {}, {}, {{"N", "Nat"}}, EquationList(std::move(store), {{0, right}}));
  };
  auto wronglyMarked = [](const OBJProgram& program) {
    const std::vector<TermNode>& nodes = program.equations.store()->nodes;
    std::size_t wrong = static_cast<std::size_t>(nodes[0].isVar());
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      wrong += static_cast<std::size_t>(nodes[i].isVar() != (nodes[i].symbol() == 1));
    }
    return wrong;
  };
  EXPECT_EQ(wronglyMarked(fixVariables(hugeProgram())), 0U);

  const OBJProgram shared = hugeProgram();
  EXPECT_EQ(wronglyMarked(fixVariables(shared)), 0U);
  const std::vector<TermNode>& original = shared.equations.store()->nodes;
  EXPECT_EQ(
      std::count_if(original.begin(), original.end(), [](TermNode n) { return n.isVar(); }), 0);
}

// Both passes in the order the reader applies them.
OBJProgram resolve(OBJProgram program) {
  return fixVariables(fixCObjVars(std::move(program)));
}

TEST(VariableResolution, WorkedExample) {
  OBJProgram resolved =
      resolve(program({{"N", "Nat"}}, {"f(X:Nat,0) = g(X,N)", "h(X:Nat) = X:Nat"}));
  EXPECT_EQ(resolved.variables, (Pairs{{"N", "Nat"}, {"X", "Nat"}}));
  EXPECT_EQ(notation(resolved.equations), (Lines{"f($X,0) = g($X,$N)", "h($X) = X:Nat"}));
}

TEST(VariableResolution, ScopeIsTheWholeModule) {
  OBJProgram resolved = resolve(program({}, {"f(X) = X", "g(X:Nat) = 0", "h(0) = X"}));
  EXPECT_EQ(notation(resolved.equations), (Lines{"f($X) = $X", "g($X) = 0", "h(0) = $X"}));
}

TEST(VariableResolution, ALeftSideThatIsOneDeclarationBecomesAVariable) {
  OBJProgram resolved = resolve(program({}, {"X:Nat = s(X:Nat)"}));
  EXPECT_EQ(notation(resolved.equations), Lines{"$X = s(X:Nat)"});
}

TEST(VariableResolution, ASecondRunChangesNothing) {
  OBJProgram once = resolve(program({{"N", "Nat"}}, {"f(X:Nat,N) = g(X,N)"}));
  OBJProgram twice = resolve(once);
  EXPECT_EQ(twice.variables, once.variables);
  EXPECT_EQ(notation(twice.equations), notation(once.equations));
}

}  // namespace
}  // namespace objcafe
