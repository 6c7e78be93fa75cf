// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "normalise/term_notation.hpp"
#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"

namespace objcafe {
namespace {

using testing::term;

// Checks how terms and equations are rendered, from single terms up to a module of 1400 equations.
// Small inputs are built from a compact test notation and compared with literal text; the large
// module goes through readModule, and its expected text is put together from strEq, so strEqs is
// held to the same output as its one-equation form.
struct TermCase {
  const char* term;
  const char* text;
};

// In the notation a leading $ marks a variable and is not rendered: $X gives X.
const TermCase kTerms[] = {
    {"0", "0"},
    {"$X", "X"},
    {"s(0)", "s(0)"},
    {"f(g(a),h($X,$Y))", "f(g(a),h(X,Y))"},
    {"_+_(a,b(c(d(e)),f),g)", "_+_(a,b(c(d(e)),f),g)"},
    {"f(g(h(a)))", "f(g(h(a)))"},
};

TEST(StrTerm, PrefixFormWithoutBlanks) {
  for (const TermCase& c : kTerms) EXPECT_EQ(strTerm(term(c.term)), c.text) << c.term;
}

TEST(StrTerm, ASubtermAlone) {
  const Term whole = term("f(g(a,b),c)");
  EXPECT_EQ(strTerm(whole.arguments()[0]), "g(a,b)");
}

TEST(StrEqs, OneLinePerEquation) {
  const EquationList eqs(testing::equations({"f($X) = $X", "c = d(e)"}));
  EXPECT_EQ(strEqs(eqs), "   eq f(X) = X .\n   eq c = d(e) .\n");
  EXPECT_EQ(strEq(eqs[1]), "   eq c = d(e) .\n");
  EXPECT_EQ(strEq(Eq(term("a"), term("b(c)"))), "   eq a = b(c) .\n");
  EXPECT_EQ(strEqs(EquationList()), "");
}

TEST(StrEqs, ManyEquationsAreTheLinesOfEachInOrder) {
  // A read module, with an equation of a million arguments among ordinary ones: the lines
  // are the same whether an equation is rendered alone or with the others.
  auto equation = [](int number, int arguments) {
    // Argument names cycle through c0 to c36, so argument 37 is c0 again.
    std::string text = "  eq f" + std::to_string(number) + "(";
    for (int j = 0; j < arguments; ++j) text += (j == 0 ? "c" : ",c") + std::to_string(j % 37);
    return text + ") = c .\n";
  };
  std::string module = "obj M is\n" + equation(0, 800) + equation(1, 1100000);
  for (int i = 2; i < 1400; ++i) module += equation(i, 800);
  module += "endo\n";
  const auto read = readModule("m.obj", SourceText::fromString(module));
  // Stops the test here on a parse failure, since std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<OBJProgram>(read));
  const EquationList& eqs = std::get<OBJProgram>(read).equations;
  std::string lines;
  for (std::size_t i = 0; i < eqs.size(); ++i) lines += strEq(eqs[i]);
  EXPECT_EQ(strEqs(eqs), lines);
}

}  // namespace
}  // namespace objcafe
