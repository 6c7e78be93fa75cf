// SPDX-License-Identifier: MIT
// Warnings for whole modules in both syntaxes, with their positions.

#include "objcafe/lint.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace objcafe {
namespace {

// Runs lintModule over a table of module texts and compares everything it returns with the
// warnings listed for the row. Each row becomes a test of its own, named by its title, and each
// warning is flattened to one string of line, column and message before the comparison. The lists
// are compared whole, so a missing, extra or misplaced warning fails the row, and an empty list
// demands silence. A new check that fires on these texts therefore needs its warnings added to the
// rows it touches.
struct LintCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string_view title;
  // A string of its own rather than a view, because some rows join their text at run time.
  std::string text;
  /// "LINE:COLUMN: MESSAGE" for each warning.
  std::vector<std::string> expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LintCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const LintCase& c, std::ostream* out) {
  *out << c.title;
}

// Expected warnings stand in text order. A high byte takes one column and is itself the place
// reported: in N\xe9t, which starts at column 13, it is 14. A tab moves to the next column 8k+1,
// so BOOL after " mod!" and a tab is at 9. The module "mod! A { }" has 10 bytes; with 65535 spaces
// after it, x is the 65536th byte past the end, at column 65546, and one more space puts it out of
// reach. The end needs no separator: in "endofile" the text left over starts at "file".
const LintCase cases[] = {
    {"CleanModuleHasNone",
     "obj PEANO is\n  sorts Nat .\n  op 0 : -> Nat .\n  op s : Nat -> Nat [strat (1 0)] .\n"
     "  var N : Nat .\n  eq s(N) = s(s(M:Nat)) .\nendo",
     {}},
    {"ModuleThatDoesNotParseHasNone", "obj NAT is\n  op a_b : -> Nat .\n  ex\nendo", {}},
    {"EveryKindInObjSyntax",
     "obj NAT is\n"
     "  sorts Nat N\xe9t .\n"
     "  op a_b : Nat Nat -> Nat [strat (1 3 0)] .\n"
     "  op f : Nat -> Nat [strat (-2)] .\n"
     "  var N : Nat .\n"
     "  eq a_b(N,f(\xe0)) = N .\n"
     "endo\nop a_b : -> NAT .",
     {"1:5: module name \"NAT\" is a built-in module of the CafeOBJ interpreter, which refuses "
      "to redefine it",
      "2:14: byte 0xE9 in the name \"N\xe9t\": the CafeOBJ interpreter reads its input as UTF-8 "
      "and refuses the whole file (and 1 more)",
      "3:6: operator name \"a_b\" holds \"_\", which the CafeOBJ interpreter reads as mixfix: "
      "it rejects the prefix form the translation writes",
      "3:37: strategy number 3 is outside -2..2: operator \"a_b\" has 2 arguments",
      "4:29: strategy number -2 is outside -1..1: operator \"f\" has 1 argument",
      "6:14: operator \"\xe0\" is not declared: the CafeOBJ interpreter finds no parse for the "
      "equation",
      "8:1: text after the end of the module is left out of the translation: one module is "
      "read, up to its end"}},
    // Every declaration comes before the equations in the translation: a use is checked
    // against the whole module. Each name and number of arguments is warned of once, at the
    // name of its first use, the innermost of a nest.
    {"OperatorsUsedButNotDeclared",
     "obj PEANO is\n"
     "  sorts Nat .\n"
     "  op 0 : -> Nat .\n"
     "  op s : Nat -> Nat .\n"
     "  op add : Nat Nat -> Nat .\n"
     "  op t : Bool -> Nat .\n"
     "  var N : Nat .\n"
     "  eq add(N,g) = s(N,0) .\n"
     "  eq add(M:Nat,s(s(s(M,N,g)))) = twice(s(N,M)) .\n"
     "  eq twice(M) = add(N,add(N,add(N,N,N))) .\n"
     "  eq t(true) = t(false) .\n"
     "  op twice : Nat -> Nat .\n"
     "endo\n",
     {"8:12: operator \"g\" is not declared: the CafeOBJ interpreter finds no parse for the "
      "equation",
      "8:17: operator \"s\" is used with 2 arguments, which no declaration of it has: the "
      "CafeOBJ interpreter finds no parse for the equation",
      "9:20: operator \"s\" is used with 3 arguments, which no declaration of it has: the "
      "CafeOBJ interpreter finds no parse for the equation",
      "10:29: operator \"add\" is used with 3 arguments, which no declaration of it has: the "
      "CafeOBJ interpreter finds no parse for the equation"}},
    {"SortsNamedButNotDeclared",
     "mod! S {\n"
     "  [A]\n"
     "  op f : A B -> C {constr strat: ()} .\n"
     "  var X : D .\n"
     "  var Y : Bool .\n"
     "  eq f(Z:E,Z) = f(Z,X) .\n"
     "  op g : B -> A {constr strat: ()} .\n"
     "  [C]\n"
     "}\n",
     {"3:12: sort \"B\" is not declared: the CafeOBJ interpreter refuses the declaration that "
      "names it",
      "4:11: sort \"D\" is not declared: the CafeOBJ interpreter refuses the declaration that "
      "names it",
      "6:10: sort \"E\" is not declared: the CafeOBJ interpreter refuses the declaration that "
      "names it"}},
    {"LayoutAfterTheEndIsNoText", "mod! A { }\n \t\n\xa0", {}},
    // Text is sought in the 65536 bytes after the end only.
    {"TextAtTheLastByteSought",
     "mod! A { }" + std::string(65535, ' ') + "x",
     {"1:65546: text after the end of the module is left out of the translation: one module "
      "is read, up to its end"}},
    {"TextBeyondTheBytesSought", "mod! A { }" + std::string(65536, ' ') + "x", {}},
    {"TextRightAfterTheEnd",
     "obj A is endofile",
     {"1:14: text after the end of the module is left out of the translation: one module is "
      "read, up to its end"}},
    {"SecondModuleAfterTheEnd",
     "mod! A { }\n\n  mod! B { }",
     {"3:3: text after the end of the module is left out of the translation: one module is "
      "read, up to its end"}},
    {"CafeObjSyntaxWithTabsAndLayout",
     "\n mod!\tBOOL\n{ [A,B\xc9]\n\top s_ :  -> A {constr strat: (+1)} .\n\teq s_ =\n"
     "s_ .\n}",
     {"2:9: module name \"BOOL\" is a built-in module of the CafeOBJ interpreter, which refuses "
      "to redefine it",
      "3:7: byte 0xC9 in the name \"B\xc9\": the CafeOBJ interpreter reads its input as UTF-8 "
      "and refuses the whole file",
      "4:12: operator name \"s_\" holds \"_\", which the CafeOBJ interpreter reads as mixfix: "
      "it rejects the prefix form the translation writes",
      "4:39: strategy number 1 is outside -0..0: operator \"s_\" has 0 arguments"}},
};

class LintModule : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintModule, WarnsAtTheCause) {
  const LintCase& c = GetParam();
  std::vector<std::string> got;
  for (const Warning& warning : lintModule("m", c.text)) {
    // The source name is the same for every row, so it is checked here and left out of the
    // strings.
    EXPECT_EQ(warning.position.sourceName, "m");
    // Builds the form used in the table. The byte offset that a position also carries is not part
    // of it, so these rows do not pin it down.
    got.push_back(std::to_string(warning.position.line) + ":"
                  + std::to_string(warning.position.column) + ": " + warning.message);
  }
  EXPECT_EQ(got, c.expected);
}

// The generator replaces googletest's default numbering with the title, so a row can be picked by
// name in a test filter and rows can be moved without renaming tests.
INSTANTIATE_TEST_SUITE_P(Cases, LintModule, ::testing::ValuesIn(cases), [](const auto& info) {
  return std::string(info.param.title);
});

}  // namespace
}  // namespace objcafe
