// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/char_rule.hpp"
#include "engine/combinators.hpp"
#include "engine/context.hpp"
#include "engine/message_token.hpp"
#include "engine/reply.hpp"

namespace objcafe::engine {

/// One branch of a keyword choice: the words that select it, what is told of the word
/// read (`tell(user, word)`), and the rule that reads what follows the word.
template <std::size_t N, class Tell, class Rule>
struct KeywordBranch {
  using value_type = typename Rule::value_type;
  std::array<std::string_view, N> words;
  Tell tell;
  Rule rule{};

  constexpr bool selectedBy(std::string_view word) const {
    // Most words are compared with many branches: the first byte and the size rule out
    // nearly all of them before the bytes are.
    return std::ranges::any_of(words, [word](std::string_view candidate) {
      return candidate.size() == word.size() && candidate[0] == word[0] && candidate == word;
    });
  }
};

/// The branch for `words` (static text), read on by `rule` once `tell` has heard the word.
template <class Tell, class Rule, class... Words>
constexpr KeywordBranch<sizeof...(Words), Tell, Rule> branch(Tell tell, Rule rule, Words... words) {
  return {{std::string_view(words)...}, tell, rule};
}

/// A word, the run of bytes that `WordChar` (a stateless byte predicate) accepts, chosen among
/// the words of the branches: the branch it selects reads on. A word that selects none
/// fails where it starts, having read nothing, with `label` as its expectation, so that an
/// alternative after the choice is still tried. Languages whose keywords are whole words
/// (not prefixes of one another, as matchString would need) read their statements so.
template <class WordChar, class... Branches>
struct KeywordChoice {
  static_assert(sizeof...(Branches) > 0);
  using value_type = typename std::tuple_element_t<0, std::tuple<Branches...>>::value_type;

  std::tuple<Branches...> branches;
  MessageToken label;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    const unsigned char* const start = ctx.cur;
    const unsigned char* const end = scanAccepted(MatchIf<WordChar>{}, start, ctx.end);
    ctx.endAt(end);
    const std::string_view word(
        reinterpret_cast<const char*>(start), static_cast<std::size_t>(end - start));
    ParseReply<value_type> reply;
    if (!word.empty() && tryFrom<0>(ctx, word, end, reply)) return reply;
    ctx.fail(ctx.offset(), {MessageToken::unexpectedAt(start, ctx.end), label});
    return ParseReply<value_type>::failure(false);
  }

 private:
  template <std::size_t I, class Ctx>
  bool tryFrom(Ctx& ctx, std::string_view word, const unsigned char* end,
               ParseReply<value_type>& reply) const {
    if constexpr (I == sizeof...(Branches)) {
      return false;
    } else {
      const auto& chosen = std::get<I>(branches);
      if (!chosen.selectedBy(word)) return tryFrom<I + 1>(ctx, word, end, reply);
      ctx.cur = end;
      chosen.tell(*ctx.user, word);
      ctx.clearFailure();
      reply = continueAfter(ctx, true, [&] { return chosen.rule.parse(ctx); });
      return true;
    }
  }
};

/// The rule KeywordChoice of `branches`, words read by `WordChar`; `label` (static text) is
/// what a failure expects.
template <class WordChar, class... Branches>
constexpr auto keywordChoice(std::string_view label, Branches... branches) {
  return KeywordChoice<WordChar, Branches...>{{branches...}, MessageToken::expectedLabel(label)};
}

}  // namespace objcafe::engine
