// SPDX-License-Identifier: MIT
// The checks, fed their events directly: each finding at the byte that causes it.

#include "lint/lint_sink.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "lint/place_findings.hpp"

namespace objcafe::lint {
namespace {

using Names = std::vector<std::string_view>;

// Calls the event methods of a LintSink by hand and compares its findings, each a byte offset with
// a message; the last test turns ready-made findings into warnings with lines and columns. The
// names passed in are views into one text, and window tells the sink where that text lies in the
// input, so an offset follows from where a view points. Findings on module names and operator
// declarations are read straight after the event, while the tests of high bytes and undeclared
// operators call moduleEnd first.
TEST(LintSink, ModuleNameOfTheInterpreterItself) {
  constexpr std::string_view text = "obj NAT is endo";
  LintSink sink;
  // The window begins at NAT and is said to lie at offset 4, so the name at its very start is
  // reported at 0 + 4.
  sink.window(text.substr(4), 4);
  sink.moduleName(text.substr(4, 3));
  EXPECT_EQ(sink.findings(),
            (std::vector<Finding>{{4,
                                   "module name \"NAT\" is a built-in module of the CafeOBJ "
                                   "interpreter, which refuses to redefine it"}}));

  LintSink others;
  // Near misses: the match is on the whole name and on case, so neither NATS nor Nat counts as
  // NAT.
  for (std::string_view name : {"NATS", "Nat", "MYNAT", "TRIVIAL", "2TUPLES"}) {
    others.moduleName(name);
  }
  EXPECT_EQ(others.findings(), std::vector<Finding>{});
}

TEST(LintSink, UnderscoreInOperatorNameAndStrategyOutsideTheArity) {
  // The window starts later in the input than the views' text: offsets add up.
  constexpr std::string_view text = "op _+_ : N N -> N [strat (3 -2 0 +1 -3)] .";
  const Names arguments{text.substr(9, 1), text.substr(11, 1)};
  const std::vector<std::int32_t> strategy{3, -2, 0, 1, -3};
  // Runs parallel to `strategy`. The spelling may be longer than the number, as +1 is, so places
  // come from these views and not from the values.
  const Names strategyTexts{text.substr(26, 1), text.substr(28, 2), text.substr(31, 1),
                            text.substr(33, 2), text.substr(36, 2)};
  LintSink sink;
  sink.window(text, 100);
  // Two arguments allow -2..2, so -2, 0 and 1 pass. The 3 at byte 26 is reported at 100 + 26 = 126
  // and the -3 at byte 36 at 136.
  sink.operatorDecl({text.substr(3, 3), arguments, text.substr(16, 1), strategy, strategyTexts});
  EXPECT_EQ(sink.findings(),
            (std::vector<Finding>{
                {103,
                 "operator name \"_+_\" holds \"_\", which the CafeOBJ interpreter reads as "
                 "mixfix: it rejects the prefix form the translation writes"},
                {126, "strategy number 3 is outside -2..2: operator \"_+_\" has 2 arguments"},
                {136, "strategy number -3 is outside -2..2: operator \"_+_\" has 2 arguments"}}));

  LintSink constant;
  const std::vector<std::int32_t> one{1};
  // No window and no strategy texts are given here: the number is still checked, and the finding
  // falls at offset 0.
  constant.operatorDecl({"c", {}, "N", one, {}});
  EXPECT_EQ(constant.findings(),
            (std::vector<Finding>{
                {0, "strategy number 1 is outside -0..0: operator \"c\" has 0 arguments"}}));
}

TEST(LintSink, HighByteAtTheFirstNameWithTheCountOfTheOthers) {
  constexpr std::string_view text = "N\xe9t \xc0 s\xe9 M";
  const Names first{text.substr(0, 3)};
  const Names others{text.substr(4, 1), text.substr(6, 2)};
  const Names variables{text.substr(9, 1)};
  LintSink sink;
  sink.window(text, 0);
  sink.sorts(first);
  sink.sorts(others);
  // The sort N\xe9t is counted again although it was the first name reported: with \xc0 and s\xe9
  // that makes the 3 more. M adds nothing.
  sink.variables(variables, text.substr(0, 3));
  sink.moduleEnd();
  EXPECT_EQ(sink.findings(),
            (std::vector<Finding>{{1,
                                   "byte 0xE9 in the name \"N\xe9t\": the CafeOBJ interpreter "
                                   "reads its input as UTF-8 and refuses the whole file (and 3 "
                                   "more)"}}));
}

// An equation read again from its start (its first reading met the end of a window) counts
// once: what the first reading found, and the uses it left waiting, are taken back.
TEST(LintSink, EquationReadAgainCountsOnce) {
  constexpr std::string_view text = "N g h\xe9 \xe0";
  const Names sorts{text.substr(0, 1)};
  LintSink sink;
  sink.window(text, 0);
  sink.sorts(sorts);
  sink.equationStart();
  sink.leaf(text.substr(2, 1));
  sink.leaf(text.substr(4, 2));
  // If the first reading were kept, g would be reported at 2 and h\xe9 counted twice, giving 2
  // more instead of 1.
  sink.equationStart();
  sink.leaf(text.substr(4, 2));
  sink.equalsSign();
  sink.leaf(text.substr(7, 1));
  sink.equationEnd();
  sink.moduleEnd();
  // Findings are not in text order here: the one for the high byte at 5 precedes the undeclared
  // operator at 4.
  EXPECT_EQ(sink.findings(),
            (std::vector<Finding>{
                {5,
                 "byte 0xE9 in the name \"h\xe9\": the CafeOBJ interpreter reads its input as "
                 "UTF-8 and refuses the whole file (and 1 more)"},
                {4,
                 "operator \"h\xe9\" is not declared: the CafeOBJ interpreter finds no parse "
                 "for the equation"},
                {7,
                 "operator \"\xe0\" is not declared: the CafeOBJ interpreter finds no parse "
                 "for the equation"}}));
}

TEST(PlaceFindings, LinesAndColumnsAsParseFailuresCountThem) {
  // Tabs move to the next column 8k+1; a carriage return ends a line as a line feed does.
  constexpr std::string_view text = "ab\n\tc\r\nx\ty\n";
  // Given out of order on purpose: the warnings come back sorted by offset, and the two at 4 keep
  // their order.
  const std::vector<Finding> findings{{9, "y"}, {0, "a"}, {4, "c"}, {4, "c again"}, {7, "x"}};
  EXPECT_EQ(placeFindings("m.obj", text, findings),
            (std::vector<Warning>{{{"m.obj", 1, 1, 0}, "a", std::string(text)},
                                  {{"m.obj", 2, 9, 4}, "c", std::string(text)},
                                  {{"m.obj", 2, 9, 4}, "c again", std::string(text)},
                                  {{"m.obj", 4, 1, 7}, "x", std::string(text)},
                                  {{"m.obj", 4, 9, 9}, "y", std::string(text)}}));
}

}  // namespace
}  // namespace objcafe::lint
