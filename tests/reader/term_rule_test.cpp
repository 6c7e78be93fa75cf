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

// The term grammar written as a plain recursive composition of engine rules. The real
// rule is a loop; both must give the same replies, values and failures on every input.
struct ReferenceTerm {
  using value_type = std::string;
  template <class Ctx>
  ParseReply<std::string> parse(Ctx& ctx) const;
};
inline constexpr ReferenceTerm referenceTerm{};

std::string render(std::string_view name, const std::vector<std::string>& arguments) {
  std::string out(name);
  out += '(';
  for (std::size_t i = 0; i < arguments.size(); ++i) out += (i ? "," : "") + arguments[i];
  return out + ')';
}

inline constexpr auto referenceArgument = spacesN >> keep(referenceTerm, spacesN);
inline constexpr auto referenceDefinition =
    spacesN >> andThen(opID, [](std::string_view name) {
      return (matchChar('(') >> spacesN
              >> andThen(sepByOne(referenceArgument, matchChar(',')),
                         [name](std::vector<std::string>&& arguments) {
                           return spacesN >> matchChar(')') >> succeedWith(render(name, arguments));
                         }))
             | succeedWith(std::string(name));
    });

template <class Ctx>
ParseReply<std::string> ReferenceTerm::parse(Ctx& ctx) const {
  return referenceDefinition.parse(ctx);
}

struct Outcome {
  bool ok = false;
  bool consumed = false;
  std::size_t offset = 0;  // after a success
  std::string value;
  ParseFailure failure;  // tracked: the failure, or the pending failure of a success
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << (o.ok ? "ok " : "failed ") << (o.consumed ? "consumed " : "empty ") << o.offset
            << " " << o.value << "\n"
            << renderFailure(o.failure);
}

/// The text of the term the rule tells of, written as the reference renders it, and the
/// whole term's text as the rule gives it at the end.
struct TermText : ModuleSink {
  std::string text;
  std::string whole;
  void term(std::string_view termText) { whole = termText; }
  void leaf(std::string_view name) { text += name; }
  void callStart(std::string_view name) {
    text += name;
    text += '(';
  }
  void nextArgument() { text += ','; }
  void callEnd(std::uint64_t) { text += ')'; }
};

template <bool Tracking, class Rule, class Show>
Outcome run(const Rule& rule, const std::string& input, Show show) {
  TermText sink;
  ReadState<TermText> state(sink);
  Context<Tracking, ReadState<TermText>> ctx(input, &state);
  auto reply = rule.parse(ctx);
  Outcome outcome{reply.ok(), reply.consumed(), reply.ok() ? ctx.offset() : 0, "", {}};
  if (reply.ok()) outcome.value = show(reply.value, sink, input.substr(0, ctx.offset()));
  if constexpr (Tracking) outcome.failure = makeFailure(ctx.failure, "t", input);
  return outcome;
}

void expectSameAsReference(const std::string& input) {
  // The whole term's text is what was read after the layout before it.
  auto showReal = [](Unit, TermText& sink, std::string_view) {
    return sink.text + " | " + sink.whole;
  };
  auto showReference = [](const std::string& value, TermText&, std::string_view read) {
    const std::size_t first = read.find_first_not_of(" \t\n\r\v\f\xa0");
    return value + " | " + std::string(read.substr(std::min(first, read.size())));
  };
  ASSERT_EQ(run<false>(term, input, showReal), run<false>(referenceTerm, input, showReference))
      << "input: " << input;
  ASSERT_EQ(run<true>(term, input, showReal), run<true>(referenceTerm, input, showReference))
      << "input: " << input;
}

TEST(TermRule, AgreesWithTheRecursiveGrammarOnAllShortInputs) {
  const std::string alphabet = "f(), .";
  std::vector<std::string> inputs{""};
  for (int length = 1; length <= 6; ++length) {
    std::vector<std::string> longer;
    for (const std::string& s : inputs) {
      if (s.size() + 1 != static_cast<std::size_t>(length)) continue;
      for (char c : alphabet) longer.push_back(s + c);
    }
    inputs.insert(inputs.end(), longer.begin(), longer.end());
  }
  for (const std::string& input : inputs) expectSameAsReference(input);
}

TEST(TermRule, AgreesWithTheRecursiveGrammarOnRandomInputs) {
  const std::string alphabet = "fgX:0(((),,,  \n\t\xa0.=";
  std::mt19937 random(20261213);
  for (int i = 0; i < 30000; ++i) {
    std::string input(random() % 24, ' ');
    for (char& c : input) c = alphabet[random() % alphabet.size()];
    expectSameAsReference(input);
  }
}

TEST(TermRule, ReadsATermNestedTenMillionDeep) {
  constexpr std::size_t kDepth = 10'000'000;
  std::string input;
  input.reserve(kDepth * 3 + 1);
  for (std::size_t i = 0; i < kDepth; ++i) input += "s(";
  input += '0';
  input.append(kDepth, ')');
  struct Depth : ModuleSink {
    std::size_t open = 0;
    std::size_t deepest = 0;
    void callStart(std::string_view) { deepest = std::max(deepest, ++open); }
    void callEnd(std::uint64_t) { --open; }
  } sink;
  ReadState<Depth> state(sink);
  Context<false, ReadState<Depth>> ctx(input, &state);
  auto reply = term.parse(ctx);
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(ctx.offset(), input.size());
  EXPECT_EQ(sink.deepest, kDepth);
  EXPECT_EQ(sink.open, 0U);
}

}  // namespace
}  // namespace objcafe::reader
