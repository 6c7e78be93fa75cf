// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/char_class.hpp"
#include "engine/context.hpp"
#include "engine/message_token.hpp"
#include "engine/reply.hpp"

namespace objcafe::engine {

/// Reads nothing and succeeds with `value`.
template <class T>
struct SucceedWith {
  using value_type = T;
  T value;

  template <class Ctx>
  ParseReply<T> parse(Ctx& ctx) const {
    ctx.clearFailure();
    return ParseReply<T>::success(false, value);
  }
};

/// The rule SucceedWith of `value`.
template <class T>
constexpr SucceedWith<std::decay_t<T>> succeedWith(T&& value) {
  return {std::forward<T>(value)};
}

/// Reads nothing and succeeds, telling the context's user data with `f`: a rule marks a
/// point of the text for whoever collects what is read, without building a value.
template <class F>
struct Notify {
  using value_type = Unit;
  F f;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    f(*ctx.user);
    ctx.clearFailure();
    return ParseReply<Unit>::success(false, Unit{});
  }
};

/// The rule Notify of `f`.
template <class F>
constexpr Notify<F> notify(F f) {
  return {f};
}

/// One character for which `pred` holds.
template <class Pred>
struct MatchIf {
  using value_type = char;
  Pred pred;

  template <class Ctx>
  ParseReply<char> parse(Ctx& ctx) const {
    if (ctx.endAt(ctx.cur) || !pred(*ctx.cur)) {
      ctx.fail(ctx.offset(), {MessageToken::unexpectedAt(ctx.cur, ctx.end)});
      return ParseReply<char>::failure(false);
    }
    const char c = static_cast<char>(*ctx.cur++);
    ctx.clearFailure();
    return ParseReply<char>::success(true, c);
  }
};

/// The rule MatchIf of `pred`; it adds no expectation of its own.
template <class Pred>
constexpr MatchIf<Pred> matchIf(Pred pred) {
  return {pred};
}

/// `p`, with its expectations replaced by `label` when it consumed nothing.
template <class P>
struct Expecting {
  using value_type = typename P::value_type;
  P p{};
  MessageToken label;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    auto reply = p.parse(ctx);
    if constexpr (Ctx::tracking) {
      auto& messages = ctx.failure.messages;
      if (!reply.consumed() && (!reply.ok() || !messages.empty())) {
        std::erase_if(messages, [](const MessageToken& m) { return m.isExpected(); });
        messages.insert(messages.begin(), label);
      }
    }
    return reply;
  }
};

/// The rule Expecting of `p`, with `label` (static text) as its expectation.
template <class P>
constexpr Expecting<P> expecting(P p, std::string_view label) {
  return {p, MessageToken::expectedLabel(label)};
}

// Character predicates for matchIf.
struct IsChar {
  unsigned char expected;
  constexpr bool operator()(unsigned char c) const { return c == expected; }
};
struct IsSpace {
  constexpr bool operator()(unsigned char c) const { return char_class::isSpace(c); }
};
struct IsAlnum {
  constexpr bool operator()(unsigned char c) const { return char_class::isAlnum(c); }
};
struct IsUpper {
  constexpr bool operator()(unsigned char c) const { return char_class::isUpper(c); }
};
struct IsDigit {
  constexpr bool operator()(unsigned char c) const { return char_class::isDigit(c); }
};

/// One character equal to `c`; expects the quoted character.
constexpr Expecting<MatchIf<IsChar>> matchChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return {{IsChar{byte}}, MessageToken::expectedChar(byte)};
}

/// As matchChar(c), where `c` is a letter of `keywords` (static text, blank-separated) that
/// the grammar reads on its own; a failure's expectation names the keywords for diagnostics
/// (FailureMessage::keywords).
constexpr Expecting<MatchIf<IsChar>> matchCharOf(char c, std::string_view keywords) {
  const auto byte = static_cast<unsigned char>(c);
  return {{IsChar{byte}}, MessageToken::expectedChar(byte, keywords)};
}

// One character of a class of char_class, each expecting its label.
inline constexpr Expecting<MatchIf<IsSpace>> spaceChar{{}, MessageToken::expectedLabel("space")};
inline constexpr Expecting<MatchIf<IsAlnum>> alnumChar{
    {}, MessageToken::expectedLabel("letter or digit")};
inline constexpr Expecting<MatchIf<IsUpper>> upperChar{
    {}, MessageToken::expectedLabel("uppercase letter")};
inline constexpr Expecting<MatchIf<IsDigit>> digitChar{{}, MessageToken::expectedLabel("digit")};

/// The characters of `text` in order. Consumes as soon as the first one matched; a later
/// mismatch fails at the position of the first character.
struct MatchString {
  using value_type = std::string_view;
  std::string_view text;
  /// The keywords `text` ends, for a failure's expectation (FailureMessage::keywords).
  std::string_view keywords{};
  /// The first eight bytes of `text` as a word, and which bytes of that word it fills.
  std::uint64_t leading = leadingWord(text);
  std::uint64_t leadingMask = maskOf(text);

  template <class Ctx>
  ParseReply<std::string_view> parse(Ctx& ctx) const {
    using Reply = ParseReply<std::string_view>;
    if (text.empty()) {
      ctx.clearFailure();
      return Reply::success(false, text);
    }
    const std::size_t start = ctx.offset();
    const std::size_t i = matchingBytes(ctx.cur, ctx.end);
    if (i == text.size()) {
      ctx.cur += i;
      ctx.clearFailure();
      return Reply::success(true, text);
    }
    ctx.endAt(ctx.cur + i);
    ctx.fail(start, {MessageToken::expectedString(text, keywords),
                     MessageToken::unexpectedAt(ctx.cur + i, ctx.end)});
    ctx.cur += i;
    return Reply::failure(i > 0);
  }

 private:
  // The texts are keywords and punctuation: with eight bytes of input at hand, one is
  // compared with one load and one "xor", as a word whose first byte is its lowest.
  static_assert(std::endian::native == std::endian::little);
  static constexpr std::size_t kWord = sizeof(std::uint64_t);

  static constexpr std::uint64_t leadingWord(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size() && i < kWord; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    return word;
  }
  static constexpr std::uint64_t maskOf(std::string_view text) {
    return text.size() >= kWord ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * text.size())) - 1;
  }

  /// How many bytes from `cur` on are those of `text`, in order.
  std::size_t matchingBytes(const unsigned char* cur, const unsigned char* end) const {
    const auto available = static_cast<std::size_t>(end - cur);
    if (text.size() <= kWord && available >= kWord) {
      std::uint64_t word = 0;
      std::memcpy(&word, cur, kWord);
      const std::uint64_t differing = (word ^ leading) & leadingMask;
      return differing == 0 ? text.size()
                            : static_cast<std::size_t>(std::countr_zero(differing)) / 8;
    }
    std::size_t i = 0;
    while (i < text.size() && i < available && cur[i] == static_cast<unsigned char>(text[i])) {
      ++i;
    }
    return i;
  }
};

/// The rule MatchString of `text` (static text).
constexpr MatchString matchString(std::string_view text) {
  return {text};
}

/// The rule MatchString of the rest of `keyword` (static text) after its first `read`
/// characters, which the rule before it read; a failure's expectation names the whole
/// keyword for diagnostics.
constexpr MatchString matchRestOf(std::string_view keyword, std::size_t read) {
  return {keyword.substr(read), keyword};
}

}  // namespace objcafe::engine
