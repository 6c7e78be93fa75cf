// SPDX-License-Identifier: MIT
#include "reader/term_rule.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "reader/module_sink.hpp"
#include "reader/read_state.hpp"

namespace objcafe::reader {
namespace {

/// The events of the term the rule tells of, written back as a term, and the whole term's
/// text as the rule gives it at the end.
struct TermText : ModuleSink {
  // Grows with each event, whereas whole is simply set by term(), so a row of the table can check
  // the two against each other: for "f(a, b)" text ends as "f(a,b)2" and whole as "f(a, b)".
  std::string text;
  std::string whole;
  void term(std::string_view termText) { whole = termText; }
  void leaf(std::string_view name) { text += name; }
  void callStart(std::string_view name) {
    text += name;
    text += '(';
  }
  void nextArgument() { text += ','; }
  // The arity goes after the bracket so that a miscounted call shows in the text: "f(g(a),h(b,c))"
  // must give "f(g(a)1,h(b,c)2)2", the inner counts before the outer one.
  void callEnd(std::uint64_t arity) { text += ")" + std::to_string(arity); }
};

/// "ok" or "failed", whether the rule consumed, and after a success where it stopped and
/// what the sink heard.
template <bool Tracking>
std::string reply(const std::string& input, TrackedFailure* failure = nullptr) {
  TermText sink;
  ReadState<TermText> state(sink);
  Context<Tracking, ReadState<TermText>> ctx(input, &state);
  auto reply = term.parse(ctx);
  // Only the tracking instantiation reads ctx.failure; a pointer passed to reply<false> is left
  // untouched.
  if constexpr (Tracking) {
    if (failure != nullptr) *failure = ctx.failure;
  }
  std::string out = reply.ok() ? "ok " : "failed ";
  out += reply.consumed() ? "consumed" : "empty";
  // Stop and events are added only after a success, so two failing runs compare equal once they
  // agree on whether they consumed, whatever their sinks heard.
  if (reply.ok()) out += " " + std::to_string(ctx.offset()) + " " + sink.text + " | " + sink.whole;
  return out;
}

/// The failure, or the pending failure of a success, that a tracking run leaves.
std::string failure(const std::string& input) {
  // The reply is dropped because a success leaves a failure worth checking too: what could still
  // have followed at the stop.
  TrackedFailure tracked;
  (void)reply<true>(input, &tracked);
  return renderFailure(makeFailure(tracked, "t", input));
}

// One input with the exact strings that reply() and failure() must return for it; failure is
// filled in for successes as well.
struct Case {
  std::string input;
  std::string reply;
  std::string failure;
};

TEST(TermRule, RepliesAndFailures) {
  // Blanks before the term are consumed, those after it are not: "  f(a, b)  ." stops at offset 9,
  // just past the bracket, which is column 10. A blank between a name and its bracket ends the
  // term, so "f (a)" stops at 1. Blanks alone fail as consumed, while the empty input fails as
  // empty.
  const Case cases[] = {
      {"a", "ok consumed 1 a | a",
       "\"t\" (line 1, column 2):\nunexpected end of input\nexpecting letter or digit or \"(\""},
      {"  f(a, b)  .", "ok consumed 9 f(a,b)2 | f(a, b)",
       "\"t\" (line 1, column 10):unknown parse error"},
      {"f(g(a),h(b,c)) = x", "ok consumed 14 f(g(a)1,h(b,c)2)2 | f(g(a),h(b,c))",
       "\"t\" (line 1, column 15):unknown parse error"},
      {"f( a ,\n b )", "ok consumed 11 f(a,b)2 | f( a ,\n b )",
       "\"t\" (line 2, column 5):unknown parse error"},
      {"X:Nat", "ok consumed 5 X:Nat | X:Nat",
       "\"t\" (line 1, column 6):\nunexpected end of input\nexpecting letter or digit or \"(\""},
      {"f'_:+-x(X:A)", "ok consumed 12 f'_:+-x(X:A)1 | f'_:+-x(X:A)",
       "\"t\" (line 1, column 13):unknown parse error"},
      {"\xa0"
       "a",
       "ok consumed 2 a | a",
       "\"t\" (line 1, column 3):\nunexpected end of input\nexpecting letter or digit or \"(\""},
      {"f (a)", "ok consumed 1 f | f",
       "\"t\" (line 1, column 2):\nunexpected \" \"\nexpecting letter or digit or \"(\""},
      {"f(a))", "ok consumed 4 f(a)1 | f(a)", "\"t\" (line 1, column 5):unknown parse error"},
      {"", "failed empty",
       "\"t\" (line 1, column 1):\nunexpected end of input\nexpecting space or letter or digit"},
      {"   ", "failed consumed",
       "\"t\" (line 1, column 4):\nunexpected end of input\nexpecting space or letter or digit"},
      {".", "failed empty",
       "\"t\" (line 1, column 1):\nunexpected \".\"\nexpecting space or letter or digit"},
      {"(a)", "failed empty",
       "\"t\" (line 1, column 1):\nunexpected \"(\"\nexpecting space or letter or digit"},
      {"f(", "failed consumed",
       "\"t\" (line 1, column 3):\nunexpected end of input\nexpecting space or letter or digit"},
      {"f()", "failed consumed",
       "\"t\" (line 1, column 3):\nunexpected \")\"\nexpecting space or letter or digit"},
      {"f(a", "failed consumed",
       "\"t\" (line 1, column 4):\nunexpected end of input\nexpecting letter or digit, \"(\", "
       "space, \",\" or \")\""},
      {"f(a,", "failed consumed",
       "\"t\" (line 1, column 5):\nunexpected end of input\nexpecting space, letter or digit or "
       "\")\""},
      {"f(a,)", "failed consumed",
       "\"t\" (line 1, column 5):\nunexpected \")\"\nexpecting space, letter or digit or \")\""},
      {"f(a b)", "failed consumed",
       "\"t\" (line 1, column 5):\nunexpected \"b\"\nexpecting space, \",\" or \")\""},
      {"f(a,,b)", "failed consumed",
       "\"t\" (line 1, column 5):\nunexpected \",\"\nexpecting space, letter or digit or \")\""},
      {"f(g(a,)", "failed consumed",
       "\"t\" (line 1, column 7):\nunexpected \")\"\nexpecting space, letter or digit or \")\""},
      {"f(g(a),", "failed consumed",
       "\"t\" (line 1, column 8):\nunexpected end of input\nexpecting space, letter or digit or "
       "\")\""},
      {"f(a, g(b c))", "failed consumed",
       "\"t\" (line 1, column 10):\nunexpected \"c\"\nexpecting space, \",\" or \")\""},
      {"f(a\n", "failed consumed",
       "\"t\" (line 2, column 1):\nunexpected end of input\nexpecting space, \",\" or \")\""},
  };
  for (const Case& c : cases) {
    // Both instantiations are held to the same string, but the failure text below can come only
    // from the tracking one.
    EXPECT_EQ(reply<true>(c.input), c.reply) << c.input;
    EXPECT_EQ(reply<false>(c.input), c.reply) << c.input;
    EXPECT_EQ(failure(c.input), c.failure) << c.input;
  }
}

// The run without tracking must take the path of the run with it: the same reply, the same
// stop and the same events, on every short input and on longer random ones.
TEST(TermRule, RunsTheSameWithAndWithoutTracking) {
  // ASSERT_EQ returns from the lambda alone, so a mismatch does not stop the inputs after it.
  auto expectSame = [](const std::string& input) {
    ASSERT_EQ(reply<false>(input), reply<true>(input)) << input;
  };
  std::vector<std::string> inputs{""};
  // The list grows while it is walked, so it is indexed: push_back may move the elements and would
  // invalidate iterators. Each text shorter than 6 is extended by each of the 6 characters, which
  // gives all 55,987 texts of length 0 to 6.
  for (std::size_t from = 0; from < inputs.size(); ++from) {
    if (inputs[from].size() == 6) continue;
    for (char c : std::string_view("f(), .")) inputs.push_back(inputs[from] + c);
  }
  for (const std::string& input : inputs) expectSame(input);
  // Repeated characters are drawn more often: "(" and "," three times as often as ")", which
  // favours deep and unfinished calls.
  const std::string alphabet = "fgX:0(((),,,  \n\t\xa0.=";
  // The fixed seed, with plain remainders instead of a library distribution, draws the same inputs
  // on every run and standard library.
  std::mt19937 random(20261213);
  for (int i = 0; i < 30000; ++i) {
    std::string input(random() % 24, ' ');
    for (char& c : input) c = alphabet[random() % alphabet.size()];
    expectSame(input);
  }
}

TEST(TermRule, ReadsATermNestedTenMillionDeep) {
  constexpr std::size_t kDepth = 10'000'000;
  std::string input;
  // Each level takes three bytes, two for "s(" and one for its ")", and the innermost "0" adds
  // one.
  input.reserve(kDepth * 3 + 1);
  for (std::size_t i = 0; i < kDepth; ++i) input += "s(";
  input += '0';
  input.append(kDepth, ')');
  // Counts instead of keeping text, so the sink needs no memory that grows with the depth.
  struct Depth : ModuleSink {
    std::size_t open = 0;
    std::size_t deepest = 0;
    // open is raised before the comparison, so the innermost call counts and deepest reaches
    // exactly kDepth.
    void callStart(std::string_view) { deepest = std::max(deepest, ++open); }
    void callEnd(std::uint64_t) { --open; }
  } sink;
  ReadState<Depth> state(sink);
  Context<false, ReadState<Depth>> ctx(input, &state);
  auto reply = term.parse(ctx);
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(ctx.offset(), input.size());
  EXPECT_EQ(sink.deepest, kDepth);
  // Shows that every call was closed; one end too many would wrap the unsigned count and fail here
  // too.
  EXPECT_EQ(sink.open, 0U);
}

}  // namespace
}  // namespace objcafe::reader
