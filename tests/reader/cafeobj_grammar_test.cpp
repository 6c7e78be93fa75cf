// SPDX-License-Identifier: MIT
#include "reader/cafeobj_grammar.hpp"

#include <gtest/gtest.h>

#include "support/describe.hpp"
#include "support/grammar_case.hpp"

namespace objcafe::reader {
namespace {

using testing::at;
using testing::runDeclaration;
using Case = testing::GrammarCase;

TEST(CafeObjGrammar, SortDeclarations) {
  // A successful result shows what was declared and, after the bar, the text left unread. A sort
  // declaration ends at "]", so a following " ." stays in the rest. Repeated sorts are kept.
  // Layout is accepted next to the brackets but not around a comma: in "[Nat, Bool]" the space at
  // column 6 already fails.
  const Case cases[] = {
      {"[Nat]", "ok sorts Nat | "},
      {"[ Nat ]", "ok sorts Nat | "},
      {"[\nNat\n]", "ok sorts Nat | "},
      {"[Nat,Bool,Nat] .", "ok sorts Nat Bool Nat |  ."},
      {"[Nat, Bool]", at(6, "unexpected \" \"\nexpecting uppercase letter, white space or \"]\"")},
      {"[Nat ,Bool]", at(6, "unexpected \",\"\nexpecting space or \"]\"")},
      {"[Nat Bool]", at(6, "unexpected \"B\"\nexpecting space or \"]\"")},
      {"[]", at(2, "unexpected \"]\"\nexpecting white space or uppercase letter")},
      {"[ ]", at(3, "unexpected \"]\"\nexpecting space or uppercase letter")},
      {"[nat]", at(2, "unexpected \"n\"\nexpecting white space or uppercase letter")},
  };
  for (const Case& c : cases) {
    // The input is streamed so that a failure names its case.
    EXPECT_EQ(runDeclaration(sortsDeclCOBJ, c.input), c.expected) << c.input;
  }
}

TEST(CafeObjGrammar, OperatorDeclarations) {
  // This prefix is 18 characters long, so whatever is appended starts at column 19. In the case
  // "{strat: (1)} ." the brace is column 19 and the failing "s" is column 20.
  const std::string s = "op s : Nat -> Nat ";
  // Several failures come from names being read greedily. "-" may belong to a name, so "Nat->" is
  // read as Nat- and fails at ">", and ":" may belong to an operator name, so "s:" is the name and
  // the separate ":" is missed at column 7. Strategy numbers are separated by exactly one white
  // space character, a newline included, and a leading "+" is dropped. A missing strategy and an
  // empty one both print as ().
  const Case cases[] = {
      {"op zero : -> Nat .", "ok ops zero : -> Nat () | "},
      {"op zero :  -> Nat {constr strat: ()} .", "ok ops zero : -> Nat () | "},
      {s + "{constr strat: (1 0)} .", "ok ops s : Nat -> Nat (1 0) | "},
      {s + "{constr strat: (-1 +2 0)} .", "ok ops s : Nat -> Nat (-1 2 0) | "},
      {s + "{constr strat: (1\n0)} .", "ok ops s : Nat -> Nat (1 0) | "},
      {s + "{ constr strat: (1) } .", "ok ops s : Nat -> Nat (1) | "},
      {"op s : Nat-> Nat .",
       at(12, "unexpected \">\"\nexpecting letter or digit, space, white space or \"->\"")},
      {"op s: Nat -> Nat .", at(7, "unexpected \"N\"\nexpecting space or \":\"")},
      {"op s : Nat -> Nat.", at(18, "unexpected \".\"\nexpecting letter or digit or space")},
      {"ops s p : Nat -> Nat .", at(3, "unexpected \"s\"\nexpecting space")},
      {s + "{constr strat: ( 1 0)} .",
       at(35, "unexpected \" \"\nexpecting digit, \"+\", \"-\" or \")\"")},
      {s + "{constr strat: (1 0 )} .",
       at(39, "unexpected \")\"\nexpecting digit, \"+\", \"-\" or \")\"")},
      {s + "{constr strat: (1  0)} .",
       at(37, "unexpected \" \"\nexpecting digit, \"+\", \"-\" or \")\"")},
      {s + "{constr strat:(1)} .", at(33, "unexpected \"(\"\nexpecting space")},
      {s + "{constr strat: (1)}.", at(38, "unexpected \".\"\nexpecting space")},
      {s + "{strat: (1)} .",
       at(20, "unexpected \"s\"\nexpecting white space or \"constr strat:\"")},
      {s + "[strat (1)] .", at(19, "unexpected \"[\"\nexpecting space, \"{\" or \".\"")},
  };
  for (const Case& c : cases) EXPECT_EQ(runDeclaration(opDeclCOBJ, c.input), c.expected) << c.input;
}

TEST(CafeObjGrammar, Equations) {
  // X:Nat is kept as one name here, since the grammar does not resolve variables. "=" needs no
  // space around it, but the final "." needs one before it. For "ex" the position is where the
  // keyword starts, column 1, while the character reported is the one that differs, "x".
  const Case cases[] = {
      {"eq f(X) = X .", "ok eqs f(X) = X | "},
      {"eq f(X)=X .", "ok eqs f(X) = X | "},
      {"eq\nf(X) = X .", "ok eqs f(X) = X | "},
      {"eq f(X:Nat) = X .", "ok eqs f(X:Nat) = X | "},
      {"eq add(N,zero) = N .", "ok eqs add(N,zero) = N | "},
      {"eq f(X) = X.", at(12, "unexpected \".\"\nexpecting letter or digit, \"(\" or space")},
      {"eq [l] : a = b .", at(4, "unexpected \"[\"\nexpecting space or letter or digit")},
      {"ex", at(1, "unexpected \"x\"\nexpecting \"eq\"")},
  };
  for (const Case& c : cases) EXPECT_EQ(runDeclaration(eqDeclCOBJ, c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace objcafe::reader
