// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/char_rule.hpp"
#include "engine/combinators.hpp"
#include "engine/context.hpp"
#include "engine/message_token.hpp"
#include "engine/reply.hpp"

namespace objcafe::engine {

/// The run of bytes that the stateless byte predicate `WordChar` accepts, from where the
/// input stands; empty when none.
template <class WordChar, class Ctx>
std::string_view wordAt(Ctx& ctx) {
  const unsigned char* const end = scanAccepted(MatchIf<WordChar>{}, ctx.cur, ctx.end);
  ctx.endAt(end);
  return {reinterpret_cast<const char*>(ctx.cur), static_cast<std::size_t>(end - ctx.cur)};
}

/// The word `text` (static text): a run of bytes that the predicate `WordChar` accepts, exactly
/// `text`. Any other word fails where it starts, having read nothing, so that an alternative is
/// still tried; a keyword is never taken for the start of a longer word.
template <class WordChar>
struct MatchWord {
  using value_type = std::string_view;
  std::string_view text;

  template <class Ctx>
  ParseReply<std::string_view> parse(Ctx& ctx) const {
    const std::string_view word = wordAt<WordChar>(ctx);
    if (word != text) {
      ctx.fail(ctx.offset(),
               {MessageToken::unexpectedAt(ctx.cur, ctx.end), MessageToken::expectedString(text)});
      return ParseReply<std::string_view>::failure(false);
    }
    ctx.cur += word.size();
    ctx.clearFailure();
    return ParseReply<std::string_view>::success(true, word);
  }
};

/// The rule MatchWord of `text`, words read by `WordChar`.
template <class WordChar>
constexpr MatchWord<WordChar> matchWord(std::string_view text) {
  return {text};
}

}  // namespace objcafe::engine
