// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "model/term_store.hpp"
#include "reader/later_part.hpp"
#include "reader/module_reader.hpp"
#include "support/describe.hpp"

namespace objcafe::reader {
namespace {

// The module, or the failure, together with the store's names and nodes in order: reading
// a part on another thread must not even renumber a symbol.
std::string outcome(const std::string& text, std::size_t laterPartFrom) {
  auto result = readRawModule("m.obj", SourceText::fromString(text), laterPartFrom);
  if (auto* failure = std::get_if<ParseFailure>(&result)) return engine::renderFailure(*failure);
  const OBJProgram& program = std::get<OBJProgram>(result);
  std::string out = testing::describe(program) + "\n";
  const TermStore& store = *program.equations.store();
  for (std::string_view name : store.names) out.append(name).append(" ");
  out += "\n";
  for (const TermNode node : store.nodes) {
    out += std::to_string(node.symbolAndKind) + "/" + std::to_string(node.arity) + " ";
  }
  return out;
}

TEST(LaterPart, ReadingFromAnyOffsetOnAnotherThreadGivesWhatReadingInOrderGives) {
  const std::string modules[] = {
      "obj A is\n  sorts Nat Bool .\n  op f : Nat Bool -> Nat [strat (1 0)] .\n"
      "  op z : -> Nat .\n  vars X Y : Nat .\n  eq f(X, g(Y,z)) = h(X:Nat, Y) .\n"
      "  var B : Bool .\n  eq g(z) = f(z , B) .\n  eq z = X .\nendo\n",
      "mod! A {\n  [Nat, Bool]\n  op f : Nat -> Nat {constr strat: (1 0)} .\n  var X : Nat .\n"
      "  eq f(X) = f(f(N:Nat)) .\n  eq f(z) = z .\n}\n",
      // Failures before, across and after the places a later part may start from.
      "obj A is\n  sorts Nat .\n  op f : Nat -> Nat .\n  eq f(X) = X .\n  eq f(X = X .\n"
      "  eq z = z .\nendo\n",
      "obj A is\n  sorts Nat .\n  eq z = z .\n  eq z = z .\n  eq z = z .\n  op f : Nat .\nendo\n",
      "obj A is\n  sorts Nat .\n  eq z = z .\n  eq z = z .\n  eq z = z .\nendo trailing",
      "obj A is\n  sorts Nat .\n  eq z = z .\n  eq z = z .\n  eq z = z .\n",
      "obj A is sorts Nat . eq a = b . eq c = d . . eq e = f . endo",
  };
  for (const std::string& module : modules) {
    const std::string inOrder = outcome(module, 0);
    for (std::size_t from = 1; from <= module.size() + 1; ++from) {
      ASSERT_EQ(outcome(module, from), inOrder) << module << "\nlater part from " << from;
    }
  }
}

TEST(LaterPart, StartsAfterADeclarationEndNearTheMiddle) {
  struct Case {
    std::string text;
    std::size_t minimumSize;
    std::size_t expected;
  };
  const Case cases[] = {
      {"eq a = b . eq c = d . eq e = f .", 1, 21},   // just after the second "."
      {"eq a = b . eq c = d . eq e = f .", 100, 0},  // too small
      {"eq a = b .eq c = d.eq e = f.", 1, 0},        // no " . " after the middle
      {"eq a = b . eq c = d", 1, 0},                 // no "." after the middle
      {"eq a = b . eq c = d\n.\teq e = f .", 1, 21},
  };
  for (const Case& c : cases)
    EXPECT_EQ(laterPartStart(c.text, c.minimumSize), c.expected) << c.text;
}

}  // namespace
}  // namespace objcafe::reader
