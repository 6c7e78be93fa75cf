// SPDX-License-Identifier: MIT
#include "reader/obj_grammar.hpp"

#include <gtest/gtest.h>

#include "support/describe.hpp"
#include "support/grammar_case.hpp"

namespace objcafe::reader {
namespace {

using testing::at;
using testing::runDeclaration;
using Case = testing::GrammarCase;

TEST(ObjGrammar, SortDeclarations) {
  // The text after the bar is the input left unread, so «sort Nat .x» must stop right after its
  // period. The keyword "sorts" may touch the first name but "sort" may not: in «sortNat .» column
  // 5 holds "N" where only "s" or a space will do. The last name needs a space before the period,
  // hence the failure at column 9 of «sort Nat.».
  const Case cases[] = {
      {"sorts Nat Bool .", "ok sorts Nat Bool | "},
      {"sort Nat .x", "ok sorts Nat | x"},
      {"sortsNat .", "ok sorts Nat | "},
      {"sorts\n  Nat\tBool\n.", "ok sorts Nat Bool | "},
      {"sortNat .", at(5, "unexpected \"N\"\nexpecting \"s\" or space")},
      {"sort Nat.", at(9, "unexpected \".\"\nexpecting letter or digit or space")},
      {"sort nat .", at(6, "unexpected \"n\"\nexpecting white space or uppercase letter")},
      {"sorx", at(1, "unexpected \"x\"\nexpecting \"sort\"")},
  };
  // All cases share this source line in a failure report, so the input is printed to tell them
  // apart.
  for (const Case& c : cases) EXPECT_EQ(runDeclaration(sortsDecl, c.input), c.expected) << c.input;
}

TEST(ObjGrammar, VariableDeclarations) {
  // Both keywords print as "vars", and each variable is given the shared sort, so «X Y : Nat»
  // becomes X:Nat Y:Nat.
  const Case cases[] = {
      {"vars X Y : Nat .", "ok vars X:Nat Y:Nat | "},
      {"varsX : Nat .", "ok vars X:Nat | "},
      {"var X : Nat .", "ok vars X:Nat | "},
      {"var X: Nat .", at(6, "unexpected \":\"\nexpecting letter or digit or space")},
      {"var x : Nat .", at(5, "unexpected \"x\"\nexpecting white space or uppercase letter")},
      {"var X : Nat.", at(12, "unexpected \".\"\nexpecting letter or digit or space")},
  };
  for (const Case& c : cases) EXPECT_EQ(runDeclaration(varDecl, c.input), c.expected) << c.input;
}

TEST(ObjGrammar, OperatorDeclarations) {
  // Numbers in a strategy are parted by exactly one space: «(1  2)» fails at column 29, the second
  // of its two spaces. A space between ")" and "]" is accepted. An operator without a strategy
  // prints the same "()" as one with «strat ()».
  const Case cases[] = {
      {"op zero : -> Nat .", "ok ops zero : -> Nat () | "},
      {"op f : Nat Nat -> Nat [strat (1 2 0)] .", "ok ops f : Nat Nat -> Nat (1 2 0) | "},
      {"op f : Nat -> Nat [strat ()] .", "ok ops f : Nat -> Nat () | "},
      {"op f : Nat -> Nat [strat (-1 0)] .", "ok ops f : Nat -> Nat (-1 0) | "},
      {"op f : Nat -> Nat [strat (1 2) ] .", "ok ops f : Nat -> Nat (1 2) | "},
      {"op 0 :  -> Nat [strat ()] .", "ok ops 0 : -> Nat () | "},
      {"op f : Nat->Nat .",
       at(12, "unexpected \">\"\nexpecting letter or digit, space, white space or \"->\"")},
      {"op f : Nat -> Nat [strat (1  2)] .",
       at(29, "unexpected \" \"\nexpecting digit, \"+\", \"-\" or \")\"")},
      {"op f : Nat -> Nat [strat ( 1 2)] .",
       at(27, "unexpected \" \"\nexpecting digit, \"+\", \"-\" or \")\"")},
      // The failed run's position and first unexpected character win over the ")" expected
      // where reading resumed.
      {"op f : Nat -> Nat [strat (1 2 )] .",
       at(31, "unexpected \")\"\nexpecting digit, \"+\", \"-\" or \")\"")},
      {"op f : Nat -> Nat [ strat (1)] .", at(20, "unexpected \" \"\nexpecting \"strat\"")},
      {"op f : Nat -> Nat [strat (1)]. .", at(30, "unexpected \".\"\nexpecting space")},
      {"op f: Nat -> Nat .", at(7, "unexpected \"N\"\nexpecting space or \":\"")},
      {"op _+_ : Nat Nat -> Nat .", at(4, "unexpected \"_\"\nexpecting space or letter or digit")},
      {"ops f g : Nat -> Nat .", at(3, "unexpected \"s\"\nexpecting space")},
  };
  for (const Case& c : cases) EXPECT_EQ(runDeclaration(opDecl, c.input), c.expected) << c.input;
}

TEST(ObjGrammar, EquationsAndTerms) {
  // The inputs start at "q" because a module body reads the "e" that "eq" shares with "endo"
  // before it enters eqDecl. Layout inside the argument parentheses is dropped, but none may stand
  // before them: «q f (a)» fails at column 5. An argument list cannot be empty.
  const Case cases[] = {
      {"q f(X) = X .", "ok eqs f(X) = X | "},
      {"q a=b .", "ok eqs a = b | "},
      {"q f( a , b ) = g(f(x),0) .", "ok eqs f(a,b) = g(f(x),0) | "},
      {"q f(\n  a,\n  b\n) = f(a,b) .", "ok eqs f(a,b) = f(a,b) | "},
      {"q f(X:Nat) = X .", "ok eqs f(X:Nat) = X | "},
      {"q a = b.", at(8, "unexpected \".\"\nexpecting letter or digit, \"(\" or space")},
      {"q f (a) = a .", at(5, "unexpected \"(\"\nexpecting space or \"=\"")},
      {"q f() = a .", at(5, "unexpected \")\"\nexpecting space or letter or digit")},
      {"q f(a,) = a .", at(7, "unexpected \")\"\nexpecting space, letter or digit or \")\"")},
  };
  for (const Case& c : cases) EXPECT_EQ(runDeclaration(eqDecl, c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace objcafe::reader
