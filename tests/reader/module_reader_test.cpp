// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "objcafe/reader.hpp"
#include "reader/module_grammar.hpp"
#include "support/describe.hpp"

namespace objcafe {
namespace {

// Returns text for both outcomes, the rendered failure or the described module, so a table can
// hold either in one column. A described module starts with its name and a colon, which is why an
// empty module A reads "A: ".
std::string read(const std::string& text, const std::string& sourceName = "m.obj") {
  auto result = readModule(sourceName, text);
  if (auto* failure = std::get_if<ParseFailure>(&result)) return engine::renderFailure(*failure);
  return testing::describe(std::get<OBJProgram>(result));
}

struct Case {
  std::string input;
  std::string expected;
};

TEST(ModuleReader, ModuleForms) {
  // Only the first module is read, so garbage after its closing brace does no harm. Declarations
  // are grouped by kind, not by place: a sort declared after an operator still joins the first
  // sort list. At the end of the input the message depends on what was open: after "sorts Nat" the
  // name could go on, while after "sorts Nat ." a new declaration or the closing word is due.
  const Case cases[] = {
      {"obj A is endo", "A: "},
      {"mod! A { }", "A: "},
      {"\n\n  obj A is endo", "A: "},
      {"\r\n\tmod! A {}", "A: "},
      {"obj A isendo", "A: "},
      {"obj A\nis endo", "A: "},
      {"obj A is endofile", "A: "},
      {"mod! A { } mod! B { garbage", "A: "},
      {"obj A is sorts Nat . op f : Nat -> Nat . sort Bool . endo",
       "A: sorts Nat Bool; ops f : Nat -> Nat ()"},
      {"obj A is sorts Nat .op a : -> Nat .var X : Nat .eq a = X .endo",
       "A: sorts Nat; ops a : -> Nat (); vars X:Nat; eqs a = X"},
      {"mod! A {\n  [Nat]\n  op a : -> Nat .\n  var X : Nat .\n  eq a = X .\n}",
       "A: sorts Nat; ops a : -> Nat (); vars X:Nat; eqs a = X"},
      {"obj A is ex",
       "\"m.obj\" (line 1, column 11):\nunexpected \"x\"\nexpecting \"ndo\" or \"q\""},
      {"obj A is endd", "\"m.obj\" (line 1, column 11):\nunexpected \"d\"\nexpecting \"ndo\""},
      {"obj a is endo",
       "\"m.obj\" (line 1, column 5):\nunexpected \"a\"\nexpecting space or uppercase letter"},
      {"oxj A is endo", "\"m.obj\" (line 1, column 1):\nunexpected \"x\"\nexpecting \"obj\""},
      {"obj A is x",
       "\"m.obj\" (line 1, column 10):\nunexpected \"x\"\n"
       "expecting space, white space, \"e\", \"sort\", \"op\" or \"var\""},
      {"mod! A {x",
       "\"m.obj\" (line 1, column 9):\nunexpected \"x\"\n"
       "expecting white space, \"}\", \"[\", \"op\", \"var\" or \"eq\""},
      {"obj A is sorts Nat",
       "\"m.obj\" (line 1, column 19):\nunexpected end of input\n"
       "expecting letter or digit or space"},
      {"obj A is sorts Nat .",
       "\"m.obj\" (line 1, column 21):\nunexpected end of input\n"
       "expecting white space, \"e\", \"sort\", \"op\" or \"var\""},
      {"",
       "\"m.obj\" (line 1, column 1):\nunexpected end of input\n"
       "expecting white space, \"obj\" or \"mod!\""},
      {"mod! A { [Nat] . }",
       "\"m.obj\" (line 1, column 16):\nunexpected \".\"\n"
       "expecting space, \"}\", \"[\", \"op\", \"var\" or \"eq\""},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.input), c.expected) << c.input;
}

TEST(ModuleReader, FailureNamesTheSourceAsGiven) {
  // The leading "./" must survive, as the name is quoted in the message and not normalised.
  EXPECT_EQ(read("obj A is ex", "./x.obj"),
            "\"./x.obj\" (line 1, column 11):\nunexpected \"x\"\nexpecting \"ndo\" or \"q\"");
}

TEST(ModuleReader, ResolvesVariablesOfEveryModule) {
  // Reading includes both resolution passes. X:Nat on a left side is cut to X and listed after the
  // declared N, while X:Nat on the right side of h stays one name.
  EXPECT_EQ(read("mod! A { [Nat] var N : Nat . eq f(N,X:Nat) = g(X,N) . eq h(X) = X:Nat . }"),
            "A: sorts Nat; vars N:Nat X:Nat; eqs f(N,X) = g(X,N) h(X) = X:Nat");
}

TEST(ModuleReader, ReadsAMillionDeclarations) {
  std::string text = "obj BIG is\n";
  constexpr int kCount = 1'000'000;
  // Every line declares X again on its left side and uses it on its right.
  for (int i = 0; i < kCount; ++i) text += "  eq f(X:Nat) = s(X) .\n";
  text += "endo\n";
  auto result = readModule("big.obj", text);
  // Stops here on a parse failure, because std::get on the wrong alternative would throw.
  ASSERT_TRUE(std::holds_alternative<OBJProgram>(result));
  const OBJProgram& program = std::get<OBJProgram>(result);
  EXPECT_EQ(program.equations.size(), static_cast<std::size_t>(kCount));
  // A million declarations of the same name and sort must collapse into a single pair.
  ASSERT_EQ(program.variables.size(), 1u);
  // Looks at the very last equation, so resolution has to have run through to the end of the list.
  EXPECT_TRUE(program.equations[kCount - 1].left.arguments()[0].isVar());
}

}  // namespace
}  // namespace objcafe
