// SPDX-License-Identifier: MIT
#include "reader/element_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "objcafe/engine/run_reader.hpp"
#include "reader/module_builder.hpp"
#include "support/describe.hpp"

namespace objcafe::reader {
namespace {

// A module written as the recursive composition that reading element by element stands
// for: each declaration is followed by the rest of the module. Both must tell the sink the
// same and fail the same way.
struct ReferenceObjBody {
  using value_type = Unit;
  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const;
};
struct ReferenceCafeObjBody {
  using value_type = Unit;
  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const;
};

inline constexpr auto referenceObjBody =
    skipSpaces >> ((matchChar('e') >> (map(matchString("ndo"), [](auto&&) { return Unit{}; })
                                       | (eqDecl >> ReferenceObjBody{})))
                   | (sortsDecl >> ReferenceObjBody{}) | (opDecl >> ReferenceObjBody{})
                   | (varDecl >> ReferenceObjBody{}));
inline constexpr auto referenceCafeObjBody =
    skipSpaces
    >> (map(matchString("}"), [](auto&&) { return Unit{}; })
        | (sortsDeclCOBJ >> ReferenceCafeObjBody{}) | (opDeclCOBJ >> ReferenceCafeObjBody{})
        | (varDecl >> ReferenceCafeObjBody{}) | (eqDeclCOBJ >> ReferenceCafeObjBody{}));

template <class Ctx>
ParseReply<Unit> ReferenceObjBody::parse(Ctx& ctx) const {
  return referenceObjBody.parse(ctx);
}
template <class Ctx>
ParseReply<Unit> ReferenceCafeObjBody::parse(Ctx& ctx) const {
  return referenceCafeObjBody.parse(ctx);
}

template <class Body>
constexpr auto referenceModule(std::string_view keyword, std::string_view open, Body body) {
  return skipSpaces >> matchString(keyword) >> spaces1 >> deliver(modID, tellModuleName) >> spaces1
         >> matchString(open) >> skipSpaces >> body;
}
inline constexpr auto referenceObject = skipSpaces
                                        >> (referenceModule("obj", "is", ReferenceObjBody{})
                                            | referenceModule("mod!", "{", ReferenceCafeObjBody{}));

std::string describeBuilt(ModuleBuilder& builder) {
  std::string name = builder.module().name;
  return name + ": " + testing::describeLists(builder);
}

std::string referenceOutcome(const std::string& input) {
  auto text = SourceText::fromString(input);
  ModuleBuilder builder(text);
  builder.window(text.bytes, 0);
  ReadState<ModuleBuilder> state(builder);
  Context<false, ReadState<ModuleBuilder>> ctx(text.bytes, &state);
  if (referenceObject.parse(ctx).ok()) return "ok " + describeBuilt(builder);
  ModuleSink nobody;
  ReadState<ModuleSink> quiet(nobody);
  Context<true, ReadState<ModuleSink>> tracked(text.bytes, &quiet);
  (void)referenceObject.parse(tracked);
  return renderFailure(makeFailure(tracked.failure, "t", input));
}

/// The text a little at a time: each window reaches a few bytes further than the last.
class Trickle {
 public:
  Trickle(std::string_view text, unsigned seed) : text_(text), random_(seed) {}

  std::string_view window() const { return text_.substr(done_, reach_ - done_); }
  std::uint64_t windowOffset() const { return done_; }
  void advance(std::size_t bytes) { done_ += bytes; }
  bool more() {
    if (reach_ == text_.size()) return false;
    reach_ = std::min(text_.size(), reach_ + 1 + random_() % 3);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t done_ = 0;
  std::size_t reach_ = 0;
  std::mt19937 random_;
};

template <class Input>
std::string elementsOutcome(const std::string& input, Input&& from) {
  auto text = SourceText::fromString(input);
  ModuleBuilder builder(text);
  if (auto failure = readModuleElements(from, builder)) {
    return renderFailure(makeFailure(*failure, "t", input));
  }
  return "ok " + describeBuilt(builder);
}

std::string randomModule(std::mt19937& random, const std::vector<std::string>& pieces) {
  static const char* const layout[] = {"", " ", "\n", "  ", "\t"};
  std::string module = random() % 8 == 0 ? "mod! M {" : "obj M is";
  const int count = static_cast<int>(random() % 6);
  for (int i = 0; i < count; ++i) {
    module += layout[random() % 5];
    module += pieces[random() % pieces.size()];
  }
  return module;
}

void compare(const std::vector<std::string>& pieces, const char* header) {
  std::mt19937 random(1213);
  for (int i = 0; i < 3000; ++i) {
    const std::string input = header + randomModule(random, pieces).substr(8);
    const std::string expected = referenceOutcome(input);
    ASSERT_EQ(elementsOutcome(input, WholeText(input)), expected) << input;
    ASSERT_EQ(elementsOutcome(input, Trickle(input, static_cast<unsigned>(i))), expected) << input;
  }
}

TEST(ElementReader, AgreesWithTheRecursiveObjModuleWholeOrInPieces) {
  compare(
      {"sorts A B .", "sort A.", "op f : A -> A .", "op c : -> A [strat (1 0)] .", "var X : A .",
       "vars X Y : B .", "eq f(X) = X .", "eq a = b.", "endo", "endd", "ex", "x", ".",
       "op f : A->A .", "eq f(g(X:A ,\nb), c) = X .", "eq f(X,)= X .",
       // where a loop over the bytes could part from the rules
       "sortsA B .", "sort\tA\n.", "varsX : A .", "vars X Y :A .", "var X: A .", "op f: A -> A .",
       "op  f'_:x : A  B->  C .", "op c : -> A[strat (1)] .", "op c : -> A [strat(1)] .",
       "op c : -> A [strat (+1 -20 003)] .", "op c : -> A [strat (1  2)] .",
       "op c : -> A [strat (1 )] .", "op c : -> A [strat ()] .", "op c : -> A [strat (-)] .",
       "op c : -> A [strat (1 +)] .", "op c : -> A [ strat (1)] .", "op c : -> A [strat (1) ] .",
       "op c : -> A [strat (1)]\n.", "ops c : -> A .", "e", "en", "endx", "eqf(X) = X .",
       "eq f (X) = X .", "eq a=b .", "eq a = b\n.", "op c : -> A", "var X : A", "sorts A B"},
      "obj M is");
}

TEST(ElementReader, AgreesWithTheRecursiveCafeObjModuleWholeOrInPieces) {
  compare({"[A,B]", "[A, B]", "op f : A -> A .", "op c : -> A {constr strat: (1 0)} .",
           "var X : A .", "eq f(X) = X .", "eq a = b.", "}", "x", ".", "[ ]",
           "op f : A -> A {constr strat:(1)} .", "eq f( g(X:A), b ) = X .",
           // where a loop over the bytes could part from the rules
           "[ A,B ]", "[A,]", "[A ,B]", "[]", "[A", "op c : -> A { constr strat: (2 -1) } .",
           "op c : -> A {constr  strat: (1)} .", "op c : -> A {constr strat: (1)}.",
           "op c : -> A [strat (1)] .", "e", "eqa = b .", "sorts A .", "}x"},
          "mod! M {");
}

TEST(ElementReader, AgreesOnHeaders) {
  for (const std::string input :
       {"", "  \n", "obj", "obj A is endo", "obj A isendo", "obj A\nis endo", "obj a is endo",
        "objA is endo", "o", "mod! A { }", "mod! A {}", "mod!A { }", "module", "x", "obj A is ex",
        "obj A is endd", "obj A is endofile", "  mod! A {\n[A]\n} trailing"}) {
    const std::string expected = referenceOutcome(input);
    EXPECT_EQ(elementsOutcome(input, WholeText(input)), expected) << input;
    EXPECT_EQ(elementsOutcome(input, Trickle(input, 7)), expected) << input;
  }
}

}  // namespace
}  // namespace objcafe::reader
