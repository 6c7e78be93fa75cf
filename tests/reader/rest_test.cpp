// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "reader/module_grammar.hpp"
#include "support/describe.hpp"

namespace objcafe::reader {
namespace {

// The module body written as the recursive composition it replaces: each declaration is
// followed by `rest`, which reads the remainder and joins the lists. The loop must give the
// same replies, lists and failures.
ElementLists joined(ElementLists&& first, ElementLists&& later) {
  // Moves the later elements onto the end of the earlier list, so the declarations keep their
  // source order.
  auto join = [](auto& to, auto& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  join(first.sorts, later.sorts);
  join(first.operators, later.operators);
  join(first.variables, later.variables);
  join(first.equations, later.equations);
  return first;
}

// Self is default-constructed to parse the remainder, so the recursion goes through a named struct
// and not through a parser type that would contain itself.
template <class Self>
constexpr auto rest(ElementLists&& lists) {
  return map(Self{}, [lists = std::move(lists)](ElementLists&& later) {
    // The capture is const inside this lambda and cannot bind to the rvalue parameter of joined.
    // The copy can, and it leaves the captured lists whole for another call.
    ElementLists copy = lists;
    return joined(std::move(copy), std::move(later));
  });
}

// Only declared here: parse is defined after the grammar constant it calls, and that constant in
// turn needs this type.
struct ReferenceObjBody {
  using value_type = ElementLists;
  template <class Ctx>
  ParseReply<ElementLists> parse(Ctx& ctx) const;
};
struct ReferenceCafeObjBody {
  using value_type = ElementLists;
  template <class Ctx>
  ParseReply<ElementLists> parse(Ctx& ctx) const;
};

inline constexpr auto restObj = [](ElementLists&& lists) {
  return rest<ReferenceObjBody>(std::move(lists));
};
inline constexpr auto restCafeObj = [](ElementLists&& lists) {
  return rest<ReferenceCafeObjBody>(std::move(lists));
};
inline constexpr auto nothingMore = [](std::string_view) { return ElementLists{}; };

// "endo" and "eq" begin alike, so the "e" is read once and the next letter decides. "endo" ends
// the recursion with empty lists.
inline constexpr auto referenceObjBody =
    skipSpaces
    >> ((matchChar('e') >> (map(matchString("ndo"), nothingMore) | andThen(eqDecl, restObj)))
        | andThen(sortsDecl, restObj) | andThen(opDecl, restObj) | andThen(varDecl, restObj));
inline constexpr auto referenceCafeObjBody =
    skipSpaces >> (map(matchString("}"), nothingMore) | andThen(sortsDeclCOBJ, restCafeObj)
                   | andThen(opDeclCOBJ, restCafeObj) | andThen(varDecl, restCafeObj)
                   | andThen(eqDeclCOBJ, restCafeObj));

template <class Ctx>
ParseReply<ElementLists> ReferenceObjBody::parse(Ctx& ctx) const {
  return referenceObjBody.parse(ctx);
}
template <class Ctx>
ParseReply<ElementLists> ReferenceCafeObjBody::parse(Ctx& ctx) const {
  return referenceCafeObjBody.parse(ctx);
}

// Flattens a run into one string, so that a single comparison covers success, consumption, end
// offset and the elements built.
template <bool Tracking, class Rule>
std::string outcome(const Rule& rule, const std::string& input) {
  auto text = SourceText::fromString(input);
  ModuleBuilder builder(text, false);
  Context<Tracking, ModuleBuilder> ctx(text.bytes, &builder);
  auto reply = rule.parse(ctx);
  std::string out =
      std::string(reply.ok() ? "ok " : "failed ") + (reply.consumed() ? "consumed " : "empty ");
  if (reply.ok()) {
    out += std::to_string(ctx.offset()) + " "
           + testing::describe(std::move(reply.value), builder.takeStore());
  }
  // Added after a success too, so the failure recorded along the way must also agree.
  if constexpr (Tracking) out += "\n" + renderFailure(makeFailure(ctx.failure, "t", input));
  return out;
}

std::string randomBody(std::mt19937& random, const std::vector<std::string>& pieces) {
  static const char* const layout[] = {"", " ", "\n", "  ", "\t"};
  std::string body;
  // Zero to five pieces; zero gives the empty body. Layout may be empty, so pieces can run
  // together, as in «sort A.endo».
  const int count = static_cast<int>(random() % 6);
  for (int i = 0; i < count; ++i) {
    body += layout[random() % 5];
    body += pieces[random() % pieces.size()];
  }
  return body;
}

template <class Loop, class Reference>
void compare(const Loop& loop, const Reference& reference, const std::vector<std::string>& pieces) {
  // The fixed seed and plain remainders give the same inputs on each run.
  std::mt19937 random(1213);
  for (int i = 0; i < 4000; ++i) {
    const std::string input = randomBody(random, pieces);
    // Both modes are compared, since Tracking is a template parameter and selects separately
    // instantiated code.
    ASSERT_EQ(outcome<false>(loop, input), outcome<false>(reference, input)) << input;
    ASSERT_EQ(outcome<true>(loop, input), outcome<true>(reference, input)) << input;
  }
}

TEST(Rest, LoopAgreesWithTheRecursiveObjBody) {
  // Near misses such as "endd" and «eq a = b.» stand among the valid pieces to exercise failures
  // after part of a body has been read.
  compare(Rest<modEltOBJ>{}, referenceObjBody,
          {"sorts A B .", "sort A.", "op f : A -> A .", "op c : -> A [strat (1 0)] .",
           "var X : A .", "vars X Y : B .", "eq f(X) = X .", "eq a = b.", "endo", "endd", "ex", "x",
           ".", "op f : A->A .", "eq f(X:A) = X ."});
}

TEST(Rest, LoopAgreesWithTheRecursiveCafeObjBody) {
  // Here "}" ends the body, and pieces such as "x" and "." make it fail at varying depths.
  compare(
      Rest<modEltCOBJ>{}, referenceCafeObjBody,
      {"[A,B]", "[A, B]", "op f : A -> A .", "op c : -> A {constr strat: (1 0)} .", "var X : A .",
       "eq f(X) = X .", "eq a = b.", "}", "x", ".", "[ ]", "op f : A -> A {constr strat:(1)} ."});
}

}  // namespace
}  // namespace objcafe::reader
