// SPDX-License-Identifier: MIT
#include "reader/element_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/run_reader.hpp"
#include "reader/module_builder.hpp"
#include "support/describe.hpp"

namespace objcafe::reader {
namespace {

/// The text a little at a time: each window reaches a few bytes further than the last.
class Trickle {
 public:
  // Keeps only a view, so the text must outlive this object. Both offsets start at 0, which makes
  // the first window empty and forces a reader to ask for more before it sees a byte. The seed
  // makes the window sizes repeatable.
  Trickle(std::string_view text, unsigned seed) : text_(text), random_(seed) {}

  // The bytes between done_ and reach_: for "obj A" with done_ 4 and reach_ 5 this is "A".
  std::string_view window() const { return text_.substr(done_, reach_ - done_); }
  // Counted from the start of the whole text, so that reported positions need not depend on where
  // a window begins.
  std::uint64_t windowOffset() const { return done_; }
  // Bytes must not exceed the size of the current window. Both offsets are unsigned, so with done_
  // past reach_ the length computed in window() would wrap to a huge number.
  void advance(std::size_t bytes) { done_ += bytes; }
  // Extends the window at its end and leaves done_ alone, so bytes not yet advanced over are seen
  // again in the longer window. False means the window already reaches the end of the text and
  // nothing was added.
  bool more() {
    if (reach_ == text_.size()) return false;
    // The step is 1 to 3 bytes, never 0, so repeated calls must reach the end. The minimum stops
    // the last step there: with 2 bytes left, a step of 3 adds 2.
    reach_ = std::min(text_.size(), reach_ + 1 + random_() % 3);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t done_ = 0;
  std::size_t reach_ = 0;
  std::mt19937 random_;
};

/// "ok" and what the module declares, or the rendered failure.
template <class Input>
std::string outcome(const std::string& input, Input&& from) {
  auto text = SourceText::fromString(input);
  ModuleBuilder builder(text);
  // A failure is returned as a value, and an empty result means the elements are in the builder.
  if (auto failure = readModuleElements(from, builder)) {
    // Line and column are worked out against the complete input, not the last window, under the
    // fixed source name t.
    return renderFailure(makeFailure(*failure, "t", input));
  }
  return "ok " + testing::describeLists(builder);
}

/// A module read whole and read a few bytes at a time, in several ways, ends the same.
void expectWholeAndInPieces(const std::string& input, const std::string& expected) {
  EXPECT_EQ(outcome(input, WholeText(input)), expected) << input;
  // Each seed cuts the text at different places. A new Trickle is needed for every run, because
  // reading uses up the old one.
  for (unsigned seed = 0; seed < 4; ++seed) {
    EXPECT_EQ(outcome(input, Trickle(input, seed)), expected) << input << " seed " << seed;
  }
}

struct Case {
  std::string input;
  std::string expected;
};

// Every table below goes through here, so each of its cases is checked both whole and in pieces.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) expectWholeAndInPieces(c.input, c.expected);
}

TEST(ElementReader, Headers) {
  // Reading stops right after the closing word or brace, which is why "endofile" and "} trailing"
  // succeed, and no space is needed between "is" and "endo". "endo" and "eq" share their first
  // letter: once "e" at column 10 is taken, "ex" fails at column 11 with "ndo" and "q" as the
  // choices, whereas "endd" has settled on "ndo" and names only that.
  check({
      {"",
       "\"t\" (line 1, column 1):\nunexpected end of input\nexpecting white space, \"obj\" or "
       "\"mod!\""},
      {"  \n",
       "\"t\" (line 2, column 1):\nunexpected end of input\nexpecting space, white space, \"obj\" "
       "or \"mod!\""},
      {"obj", "\"t\" (line 1, column 4):\nunexpected end of input\nexpecting space"},
      {"obj A is endo", "ok "},
      {"obj A isendo", "ok "},
      {"obj A\nis endo", "ok "},
      {"obj a is endo",
       "\"t\" (line 1, column 5):\nunexpected \"a\"\nexpecting space or uppercase letter"},
      {"objA is endo", "\"t\" (line 1, column 4):\nunexpected \"A\"\nexpecting space"},
      {"mod! A { }", "ok "},
      {"mod! A {}", "ok "},
      {"mod!A { }", "\"t\" (line 1, column 5):\nunexpected \"A\"\nexpecting space"},
      {"module", "\"t\" (line 1, column 1):\nunexpected \"u\"\nexpecting \"mod!\""},
      {"obj A is ex", "\"t\" (line 1, column 11):\nunexpected \"x\"\nexpecting \"ndo\" or \"q\""},
      {"obj A is endd", "\"t\" (line 1, column 11):\nunexpected \"d\"\nexpecting \"ndo\""},
      {"obj A is endofile", "ok "},
      {"  mod! A {\n[A]\n} trailing", "ok sorts A"},
  });
}

TEST(ElementReader, ObjModules) {
  // Spacing rules differ by keyword: sorts and vars may run straight into the first name, while op
  // and eq need a space. "op f: A" takes "f:" as the name and fails only at A, column 16, but a
  // variable name cannot hold a colon, so "var X: A" fails at the colon itself, column 15. In a
  // strategy a space must be followed by a number, so "(1 )" fails although "(1) ]" is fine.
  // Numbers are normalised: +1 -20 003 gives 1 -20 3.
  check({
      {"obj M is sorts A B . sort C .\nop f : A -> A . op c : -> A [strat (1 0)] .\nvar X : A . "
       "vars Y Z : B .\neq f(X) = X . eq a = b .\nendo",
       "ok sorts A B C; ops f : A -> A () c : -> A (1 0); vars X:A Y:B Z:B; eqs f(X) = X a = b"},
      {"obj M is\tsortsA B .sort\tA\n.varsX : A .op  f'_:x : A  B ->  C .endo",
       "ok sorts A B A; ops f'_:x : A B -> C (); vars X:A"},
      {"obj M is op c : -> A [strat (+1 -20 003)] . op d : -> A [strat (1)] . endo",
       "ok ops c : -> A (1 -20 3) d : -> A (1)"},
      {"obj M is eq f(g(X:A ,\nb), c) = X . endo", "ok eqs f(g(X:A,b),c) = X"},
      {"obj M is eq f(X,)= X . endo",
       "\"t\" (line 1, column 17):\nunexpected \")\"\nexpecting space, letter or digit or \")\""},
      {"obj M is op f : A->A . endo",
       "\"t\" (line 1, column 19):\nunexpected \">\"\nexpecting letter or digit, space, white "
       "space or \"->\""},
      {"obj M is op f: A -> A . endo",
       "\"t\" (line 1, column 16):\nunexpected \"A\"\nexpecting space or \":\""},
      {"obj M is vars X Y :A . endo",
       "\"t\" (line 1, column 20):\nunexpected \"A\"\nexpecting space"},
      {"obj M is var X: A . endo",
       "\"t\" (line 1, column 15):\nunexpected \":\"\nexpecting letter or digit or space"},
      {"obj M is op c : -> A [strat(1)] . endo",
       "\"t\" (line 1, column 28):\nunexpected \"(\"\nexpecting space"},
      {"obj M is op c : -> A [strat (1  2)] . endo",
       "\"t\" (line 1, column 32):\nunexpected \" \"\nexpecting digit, \"+\", \"-\" or \")\""},
      {"obj M is op c : -> A [strat (1 )] . endo",
       "\"t\" (line 1, column 32):\nunexpected \")\"\nexpecting digit, \"+\", \"-\" or \")\""},
      {"obj M is op c : -> A [strat ()] . endo", "ok ops c : -> A ()"},
      {"obj M is op c : -> A [strat (-)] . endo",
       "\"t\" (line 1, column 31):\nunexpected \")\"\nexpecting digit"},
      {"obj M is op c : -> A [strat (1 +)] . endo",
       "\"t\" (line 1, column 33):\nunexpected \")\"\nexpecting digit or \")\""},
      {"obj M is op c : -> A [ strat (1)] . endo",
       "\"t\" (line 1, column 23):\nunexpected \" \"\nexpecting \"strat\""},
      {"obj M is op c : -> A [strat (1) ] . endo", "ok ops c : -> A (1)"},
      {"obj M is op c : -> A [strat (1)]\n. endo", "ok ops c : -> A (1)"},
      {"obj M is ops c : -> A . endo",
       "\"t\" (line 1, column 12):\nunexpected \"s\"\nexpecting space"},
      {"obj M is eqf(X) = X . endo",
       "\"t\" (line 1, column 12):\nunexpected \"f\"\nexpecting space"},
      {"obj M is eq f (X) = X . endo",
       "\"t\" (line 1, column 15):\nunexpected \"(\"\nexpecting space or \"=\""},
      {"obj M is eq a=b . endo", "ok eqs a = b"},
      {"obj M is eq a = b\n. endo", "ok eqs a = b"},
      {"obj M is sorts A B",
       "\"t\" (line 1, column 19):\nunexpected end of input\nexpecting space"},
      {"obj M is op c : -> A",
       "\"t\" (line 1, column 21):\nunexpected end of input\nexpecting letter or digit or space"},
      {"obj M is var X : A",
       "\"t\" (line 1, column 19):\nunexpected end of input\nexpecting letter or digit or space"},
      {"obj M is e",
       "\"t\" (line 1, column 11):\nunexpected end of input\nexpecting \"ndo\" or \"q\""},
      {"obj M is en", "\"t\" (line 1, column 11):\nunexpected end of input\nexpecting \"ndo\""},
      {"obj M is endx", "\"t\" (line 1, column 11):\nunexpected \"x\"\nexpecting \"ndo\""},
      {"obj M is x",
       "\"t\" (line 1, column 10):\nunexpected \"x\"\nexpecting space, white space, \"e\", "
       "\"sort\", \"op\" or \"var\""},
      {"obj M is .",
       "\"t\" (line 1, column 10):\nunexpected \".\"\nexpecting space, white space, \"e\", "
       "\"sort\", \"op\" or \"var\""},
  });
}

TEST(ElementReader, CafeObjModules) {
  // Sort groups add up in order with repeats kept, so two groups of A and B give A B A B. "constr
  // strat:" is matched as one fixed text: with two spaces inside it, the failure is placed at its
  // start, column 22. The bracketed strategy and the word sorts belong to the other module form
  // and are rejected here.
  check({
      {"mod! M {[A,B] [ A,B ]\nop f : A -> A . op c : -> A {constr strat: (1 0)} .\nvar X : A . eq "
       "f( g(X:A), b ) = X . eq a = b .}",
       "ok sorts A B A B; ops f : A -> A () c : -> A (1 0); vars X:A; eqs f(g(X:A),b) = X a = b"},
      {"mod! M {op c : -> A { constr strat: (2 -1) } . op f : A -> A {constr strat: (1)} .}",
       "ok ops c : -> A (2 -1) f : A -> A (1)"},
      {"mod! M {[A, B]}",
       "\"t\" (line 1, column 12):\nunexpected \" \"\nexpecting uppercase letter, white space or "
       "\"]\""},
      {"mod! M {[A,]}",
       "\"t\" (line 1, column 12):\nunexpected \"]\"\nexpecting uppercase letter, white space or "
       "\"]\""},
      {"mod! M {[A ,B]}", "\"t\" (line 1, column 12):\nunexpected \",\"\nexpecting space or \"]\""},
      {"mod! M {[]}",
       "\"t\" (line 1, column 10):\nunexpected \"]\"\nexpecting white space or uppercase letter"},
      {"mod! M {[ ]}",
       "\"t\" (line 1, column 11):\nunexpected \"]\"\nexpecting space or uppercase letter"},
      {"mod! M {[A",
       "\"t\" (line 1, column 11):\nunexpected end of input\nexpecting letter or digit, \",\", "
       "white space or \"]\""},
      {"mod! M {op c : -> A {constr  strat: (1)} .}",
       "\"t\" (line 1, column 22):\nunexpected \" \"\nexpecting \"constr strat:\""},
      {"mod! M {op c : -> A {constr strat: (1)}.}",
       "\"t\" (line 1, column 40):\nunexpected \".\"\nexpecting space"},
      {"mod! M {op c : -> A [strat (1)] .}",
       "\"t\" (line 1, column 21):\nunexpected \"[\"\nexpecting space, \"{\" or \".\""},
      {"mod! M {eqa = b .}", "\"t\" (line 1, column 11):\nunexpected \"a\"\nexpecting space"},
      {"mod! M {sorts A .}",
       "\"t\" (line 1, column 9):\nunexpected \"s\"\nexpecting white space, \"}\", \"[\", \"op\", "
       "\"var\" or \"eq\""},
      {"mod! M {e}", "\"t\" (line 1, column 9):\nunexpected \"}\"\nexpecting \"eq\""},
      {"mod! M {}x", "ok "},
  });
}

// Strings random pieces together after a valid header. Nothing guarantees a closing word or an
// order, so the results include broken and unfinished modules as well as complete ones.
std::string randomModule(std::mt19937& random, const std::vector<std::string>& pieces) {
  // The empty entry lets two pieces touch, so that one piece's end can run into the next one's
  // start.
  static const char* const layout[] = {"", " ", "\n", "  ", "\t"};
  // About one module in eight uses the brace form.
  std::string module = random() % 8 == 0 ? "mod! M {" : "obj M is";
  // Between 0 and 5 pieces. With two pieces, "var X : A ." after a space and "endo" after the
  // empty layout, the module is "obj M is var X : A .endo".
  const int count = static_cast<int>(random() % 6);
  for (int i = 0; i < count; ++i) {
    module += layout[random() % 5];
    module += pieces[random() % pieces.size()];
  }
  return module;
}

// Whatever the windows, an element that ran into the end of one is read again over a
// longer one: the outcome and every position are those of reading the text whole.
TEST(ElementReader, ReadsTheSameInAnyWindows) {
  // Valid declarations of both module forms are mixed with cut-off and malformed ones. A piece
  // that suits one header is an error under the other, so failure positions get compared as often
  // as declarations.
  const std::vector<std::string> pieces{
      "sorts A B .",
      "sort A.",
      "op f : A -> A .",
      "op c : -> A [strat (1 0)] .",
      "var X : A .",
      "vars X Y : B .",
      "eq f(X) = X .",
      "eq a = b.",
      "endo",
      "endd",
      "ex",
      ".",
      "[A,B]",
      "[A",
      "op c : -> A {constr strat: (1 0)} .",
      "eq f(g(X:A ,\nb), c) = X .",
      "eq f(X,)= X .",
      "op c : -> A [strat (1 )] .",
      "}",
      "e",
      "eq a = b\n."};
  // A fixed seed gives the same modules on every run, so a failure can be repeated.
  std::mt19937 random(1213);
  for (int i = 0; i < 3000; ++i) {
    const std::string input = randomModule(random, pieces);
    // Reading the whole text at once serves as the reference, since random input has no expected
    // text written down.
    const std::string whole = outcome(input, WholeText(input));
    // The loop index seeds the windows, so every module is cut up differently. The assertion ends
    // the test at the first mismatch instead of reporting thousands.
    ASSERT_EQ(outcome(input, Trickle(input, static_cast<unsigned>(i))), whole) << input;
  }
}

}  // namespace
}  // namespace objcafe::reader
