// SPDX-License-Identifier: MIT
#include "engine/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/run_rule.hpp"

namespace objcafe::engine {
namespace {

using testing::runRule;

// Small rules are built from the engine's combinators, run on short inputs, and their outcomes
// compared as text. runRule renders a whole outcome, either "ok value | rest" or a report with
// position, unexpected item and expectations. The stop helper runs a rule on a fresh Context
// instead, to show what the rendered text leaves out: consumption, final offset and whether the
// end was looked at. The later tests check the quoting and rendering functions directly, and the
// exception for a repetition that cannot advance.
TEST(Engine, ChoiceAfterEmptyFailureMergesExpectations) {
  // On "module" the first alternative fails at 'm' with nothing read, so the second runs and fails
  // at 'u' after three characters. That consumed failure reports only its own expectation. On "x"
  // both fail empty at the same place, and the two expectations are joined.
  const auto keyword = matchString("obj") | matchString("mod!");
  EXPECT_EQ(runRule(keyword, "module", "m.obj"),
            "\"m.obj\" (line 1, column 1):\nunexpected \"u\"\nexpecting \"mod!\"");
  EXPECT_EQ(runRule(keyword, "x", "m.obj"),
            "\"m.obj\" (line 1, column 1):\nunexpected \"x\"\nexpecting \"obj\" or \"mod!\"");
}

// The actual text is computed in the initializer, so the rules of a table have run before the
// first comparison. The name appears only in the failure message.
struct Case {
  const char* name;
  std::string expected;
  std::string actual;
};

TEST(Engine, CombinatorCases) {
  // Both sides of an alternative must agree on a value type, so the letter is mapped to an int.
  // The value 2 would show that the second side ran, where 1 is expected.
  const auto twoAsOne = map(matchChar('a'), [](char) { return 2; });
  // Without a third argument runRule names the source "t". A tab moves to the next column that is
  // one more than a multiple of eight: from column 5 it goes to 9, from 9 to 17. In "aa." the
  // repetition gives back the 'a' it read before missing 'b', yet the report stays at column 2 and
  // lists both 'b' and ';'.
  const Case cases[] = {
      {"string failing after its first character reports the string's start",
       "\"t\" (line 1, column 2):\nunexpected \"u\"\nexpecting \"mod!\"",
       runRule(matchChar(' ') >> matchString("mod!"), " modu")},
      {"no second alternative after a consumed failure",
       "\"t\" (line 1, column 1):\nunexpected \"x\"\nexpecting \"mod\"",
       runRule(matchString("mod") | matchString("mo"), "mox")},
      {"no second alternative after an empty success", "ok 1 | a",
       runRule(succeedWith(1) | twoAsOne, "a")},
      {"a repetition that reads nothing leaves its failure pending",
       "\"t\" (line 1, column 1):\nunexpected \"c\"\nexpecting \"a\" or \"b\"",
       runRule(skipZeroOrMore(matchChar('a')) >> matchChar('b'), "c")},
      {"a separator followed by no item is given back", "ok [Nat Bool] |  .",
       runRule(sepByOne(captured(skipOneOrMore(upperChar >> skipZeroOrMore(alnumChar))),
                        skipOneOrMore(spaceChar)),
               "Nat Bool .")},
      {"a failure after a given-back run keeps the run's position",
       "\"t\" (line 1, column 2):\nunexpected \"a\"\nexpecting \"b\" or \";\"",
       runRule(skipZeroOrMore(matchChar('a') >> matchChar('b')) >> matchChar(';'), "aa.")},
      {"carriage return and line feed count as two lines",
       "\"t\" (line 3, column 1):\nunexpected \"b\"\nexpecting space or \"a\"",
       runRule(skipZeroOrMore(spaceChar) >> matchChar('a'), "\r\nb")},
      {"tab from column 1", "\"t\" (line 1, column 9):\nunexpected \"x\"\nexpecting \"y\"",
       runRule(matchChar('\t') >> matchChar('y'), "\tx")},
      {"tab from column 5", "\"t\" (line 1, column 9):\nunexpected \"x\"\nexpecting \"y\"",
       runRule(matchString("abcd\t") >> matchChar('y'), "abcd\tx")},
      {"tab from column 9", "\"t\" (line 1, column 17):\nunexpected \"x\"\nexpecting \"y\"",
       runRule(matchString("12345678\t") >> matchChar('y'), "12345678\tx")},
      {"line feed shown escaped", "\"t\" (line 1, column 1):\nunexpected \"\\n\"\nexpecting \"a\"",
       runRule(matchChar('a'), "\n")},
      {"end of input", "\"t\" (line 1, column 1):\nunexpected end of input\nexpecting \"a\"",
       runRule(matchChar('a'), "")},
      {"one expectation met twice is listed once",
       "\"t\" (line 1, column 1):\nunexpected \"x\"\nexpecting \"a\"",
       runRule(matchChar('a') | matchChar('a'), "x")},
      {"three expectations",
       "\"t\" (line 1, column 1):\nunexpected \"x\"\nexpecting \"a\", \"b\" or \"c\"",
       runRule(matchChar('a') | matchChar('b') | matchChar('c'), "x")},
      {"an empty source name shows no name",
       "(line 1, column 1):\nunexpected \"x\"\nexpecting digit", runRule(digitChar, "x", "")},
      {"white space expected when no layout was read",
       "\"t\" (line 1, column 1):\nunexpected \"x\"\nexpecting white space or \".\"",
       runRule(skipSpaces >> matchChar('.'), "x")},
      {"space expected after layout was read",
       "\"t\" (line 1, column 2):\nunexpected \"x\"\nexpecting space or \".\"",
       runRule(skipSpaces >> matchChar('.'), " x")},
      {"a label replaces expectations only when nothing was read",
       "\"t\" (line 1, column 1):\nunexpected \"c\"\nexpecting \"ab\"",
       runRule(expecting(matchString("ab"), "label"), "ac")},
      {"a label on an empty failure",
       "\"t\" (line 1, column 1):\nunexpected \"c\"\nexpecting label",
       runRule(expecting(matchString("ab") | matchString("x"), "label"), "c")},
      {"Latin-1 letters", "ok [\xc4 \xdf] | \xd7",
       runRule(sepByOne(alnumChar, succeedWith(Unit{})), "\xc4\xdf\xd7")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

/// "ok" or "failed", consumed or not, where the rule stopped, and whether it looked at the
/// end of the input.
template <bool Tracking, class Rule>
std::string stop(const Rule& rule, std::string_view input) {
  // The context is new for each call, so the offset and endSeen describe this run alone.
  Context<Tracking> ctx(input);
  auto reply = rule.parse(ctx);
  // After a failure the offset is that of the byte that did not match: "modu" against "mod!" gives
  // 3, although a rendered report points to the start of the string.
  return std::string(reply.ok() ? "ok " : "failed ") + (reply.consumed() ? "consumed " : "empty ")
         + std::to_string(ctx.offset()) + (ctx.endSeen ? " end" : "");
}

// A char rule followed by a repetition of one is a scan without tracking: it stops where the
// sequence does, and notes the end of the input where the sequence does, on which reading
// over windows depends.
TEST(Engine, ANameIsReadAlikeWithAndWithoutTracking) {
  // "Ab-1" and "Ab-1 x" both stop at 4, but only the first sees the end, because the repetition
  // has to look past the '1' to know that it is over. The byte \xc4 is a Latin-1 letter, so
  // "A\xc4." stops at 2.
  const auto name = upperChar >> skipZeroOrMore(alnumChar | matchChar('-'));
  const std::pair<std::string_view, std::string> cases[] = {
      {"", "failed empty 0 end"},  {"a", "failed empty 0"},       {"A", "ok consumed 1 end"},
      {"Ab-1 x", "ok consumed 4"}, {"Ab-1", "ok consumed 4 end"}, {"A\xc4.", "ok consumed 2"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(stop<false>(name, input), expected) << input;
    EXPECT_EQ(stop<true>(name, input), expected) << input;
  }
}

// A list kept in user data is emptied by each reading: a view holds the values of its own
// reading only, and a separator with no item after it is given back as sepByOne gives it.
TEST(Engine, AListInUserDataHoldsOneReading) {
  struct Lists {
    std::vector<char> letters;
  };
  // The selector returns a reference (auto&), so the rule fills the vector inside the user data
  // and not a copy of it.
  const auto letters = sepByOneIn(
      alnumChar, matchChar(','), [](Lists & lists) -> auto& { return lists.letters; });
  // One object serves the successive readings on purpose: if letters were left over from "a,b,c",
  // the next reading would give "abcd" instead of "d".
  Lists lists;
  // The number is the offset after the reading. "d,;" stops at 1 and not 2, since the comma is
  // given back.
  const std::pair<std::string_view, std::string> readings[] = {
      {"a,b,c;", "abc 5"}, {"d,;", "d 1"}, {"e", "e 1"}};
  for (const auto& [input, expected] : readings) {
    Context<false, Lists> ctx(input, &lists);
    auto reply = letters.parse(ctx);
    // A fatal check, because the value is read below and a failed reply has none to compare.
    ASSERT_TRUE(reply.ok()) << input;
    EXPECT_EQ(
        std::string(reply.value.begin(), reply.value.end()) + " " + std::to_string(ctx.offset()),
        expected)
        << input;
  }
  // With no item at all the rule fails; it does not succeed with an empty list.
  Context<false, Lists> ctx(";", &lists);
  EXPECT_FALSE(letters.parse(ctx).ok());
}

// A text is compared a word at a time where eight bytes of input are at hand, and byte by
// byte nearer the end: both stop at the same byte.
TEST(Engine, ATextIsMatchedAlikeNearAndFarFromTheEnd) {
  // The entries pair a short input with one of at least eight bytes that differs from "mod!" at
  // the same place. "mo" has no long partner: it runs out at 2 and so notes the end.
  const std::pair<std::string_view, std::string> cases[] = {
      {"mod!", "ok consumed 4"},         {"mod! NAT {", "ok consumed 4"},
      {"modu", "failed consumed 3"},     {"modu and more", "failed consumed 3"},
      {"mo", "failed consumed 2 end"},   {"x", "failed empty 0"},
      {"xyzzy plugh", "failed empty 0"}, {"", "failed empty 0 end"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(stop<false>(matchString("mod!"), input), expected) << input;
    EXPECT_EQ(stop<true>(matchString("mod!"), input), expected) << input;
  }
  // This text is longer than one word. "constr st" agrees for nine bytes, so the mismatch of 'a'
  // with 'r' lies in the second group of eight, and the offset must count the first group too.
  EXPECT_EQ(stop<false>(matchString("constr strat:"), "constr strat: (1)"), "ok consumed 13");
  EXPECT_EQ(stop<false>(matchString("constr strat:"), "constr start: (1)"), "failed consumed 9");
}

TEST(Engine, QuotedForms) {
  // Control characters show a short letter escape or their ASCII name, codes from 128 up show in
  // decimal, and quote and backslash are escaped. A space stands as it is.
  const std::pair<int, std::string> cases[] = {
      {'a', "\"a\""},     {'"', "\"\\\"\""},  {'\\', "\"\\\\\""}, {0, "\"\\NUL\""},
      {7, "\"\\a\""},     {9, "\"\\t\""},     {13, "\"\\r\""},    {14, "\"\\SO\""},
      {15, "\"\\SI\""},   {27, "\"\\ESC\""},  {31, "\"\\US\""},   {127, "\"\\DEL\""},
      {128, "\"\\128\""}, {160, "\"\\160\""}, {255, "\"\\255\""}, {' ', "\" \""},
  };
  for (const auto& [code, quoted] : cases) {
    // The codes are ints, so that 128 to 255 stay positive in the table and in the failure
    // message.
    EXPECT_EQ(quoteChar(static_cast<unsigned char>(code)), quoted) << code;
  }
  EXPECT_EQ(quoteText("mod!"), "\"mod!\"");
}

TEST(Engine, RenderFailureWithoutMessages) {
  // With no messages the fallback text follows the colon directly, without the line break that
  // comes before "unexpected" elsewhere.
  EXPECT_EQ(
      renderFailure(ParseFailure{{"f", 2, 3}, {}}), "\"f\" (line 2, column 3):unknown parse error");
}

TEST(Engine, RepeatingARuleThatReadsNothingIsAGrammarDefect) {
  Context<false> ctx("abc");
  // succeedWith(1) succeeds without moving, so the repetition would never end. It throws instead
  // of giving a failed reply, which an alternative could take for an ordinary mismatch.
  EXPECT_THROW(zeroOrMore(succeedWith(1)).parse(ctx), GrammarDefect);
}

}  // namespace
}  // namespace objcafe::engine
