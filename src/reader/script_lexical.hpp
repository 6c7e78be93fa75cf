// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/keyword_choice.hpp"
#include "engine/word_rules.hpp"
#include "reader/script_state.hpp"

namespace objcafe::reader::script {

using namespace objcafe::engine;

// OBJ as people write it is a language of words: blanks (and comments) separate them, and
// "(", ")" and "," are words of their own everywhere. In module expressions, parameter and
// attribute lists, "[" and "]" are too. A statement ends with a "." standing alone.

constexpr bool isBlank(unsigned char c) {
  return char_class::isSpace(c);
}
constexpr bool isLineEnd(unsigned char c) {
  return c == '\n' || c == '\r';
}
constexpr bool isDelimiter(unsigned char c) {
  return c == '(' || c == ')' || c == ',';
}

struct IsWordChar {
  constexpr bool operator()(unsigned char c) const { return !isBlank(c) && !isDelimiter(c); }
};
struct IsNameChar {
  constexpr bool operator()(unsigned char c) const {
    return IsWordChar{}(c) && c != '[' && c != ']';
  }
};
/// A byte of a word, and of a name where brackets stand alone.
inline constexpr auto wordChar = matchIf(IsWordChar{});
inline constexpr auto nameChar = matchIf(IsNameChar{});

inline constexpr std::size_t kCommentMark = 3;

/// Whether a comment starts at `at`: a word beginning with "***" or "---". Notes in `ctx`
/// when the window ends before that can be told.
template <class Ctx>
bool commentStartsAt(Ctx& ctx, const unsigned char* at) {
  const auto available = static_cast<std::size_t>(ctx.end - at);
  const unsigned char c = *at;
  if (c != '*' && c != '-') return false;
  const std::size_t same = std::min(available, kCommentMark);
  for (std::size_t i = 1; i < same; ++i) {
    if (at[i] != c) return false;
  }
  if (available < kCommentMark) {
    ctx.endAt(ctx.end);
    return false;
  }
  return true;
}

/// Where the comment starting at `at` ends: a "***(" comment after the ")" that closes its
/// "(", any other at the end of its line (the line end is not part of it). At the end of
/// the window, the window's end, noted in `ctx`.
template <class Ctx>
const unsigned char* commentEnd(Ctx& ctx, const unsigned char* at) {
  const unsigned char* cur = at + kCommentMark;
  if (at[0] == '*' && ctx.endAt(cur)) return cur;
  if (at[0] == '*' && *cur == '(') {
    std::size_t depth = 1;
    for (++cur; cur != ctx.end; ++cur) {
      if (*cur == '(') ++depth;
      if (*cur == ')' && --depth == 0) return cur + 1;
    }
    ctx.endAt(cur);
    return cur;
  }
  while (cur != ctx.end && !isLineEnd(*cur)) ++cur;
  ctx.endAt(cur);
  return cur;
}

/// Blanks and comments, possibly none. Each comment is marked: a translation keeps it.
struct Layout {
  using value_type = Unit;

  // Inline: layout comes between every two words, and is mostly one blank.
  template <class Ctx>
  [[gnu::always_inline]] ParseReply<Unit> parse(Ctx& ctx) const {
    const unsigned char* const start = ctx.cur;
    for (;;) {
      ctx.cur = scanAccepted(spaceChar, ctx.cur, ctx.end);
      if (ctx.endAt(ctx.cur)) break;
      const unsigned char c = *ctx.cur;
      if ((c != '*' && c != '-') || !commentStartsAt(ctx, ctx.cur)) break;
      const unsigned char* const end = commentEnd(ctx, ctx.cur);
      ctx.user->markComment(ctx.cur, end);
      ctx.cur = end;
    }
    ctx.clearFailure();
    return ParseReply<Unit>::success(ctx.cur != start, Unit{});
  }
};
inline constexpr Layout layout{};

/// Whether only blanks other than line ends, and perhaps a comment, lie between `at` and
/// the end of its line (or of the input): a "." there, at the end of a word, ends the
/// statement.
template <class Ctx>
bool restOfLineIsBlank(Ctx& ctx, const unsigned char* at) {
  while (!ctx.endAt(at) && isBlank(*at) && !isLineEnd(*at)) ++at;
  return at == ctx.end || isLineEnd(*at) || commentStartsAt(ctx, at);
}

/// A name: a run of name characters that is not a lone "."; a name that ends in "." at the
/// end of its line leaves that "." to end the statement (authors write «sort Nat.»).
template <class Char = IsNameChar>
struct Name {
  using value_type = std::string_view;

  template <class Ctx>
  ParseReply<std::string_view> parse(Ctx& ctx) const {
    std::string_view word = wordAt<Char>(ctx);
    if (word.size() > 1 && word.back() == '.' && restOfLineIsBlank(ctx, ctx.cur + word.size())) {
      word.remove_suffix(1);
    }
    if (word.empty() || word == ".") {
      ctx.fail(ctx.offset(),
               {MessageToken::unexpectedAt(ctx.cur, ctx.end), MessageToken::expectedLabel("name")});
      return ParseReply<std::string_view>::failure(false);
    }
    ctx.cur += word.size();
    ctx.clearFailure();
    return ParseReply<std::string_view>::success(true, word);
  }
};
inline constexpr Name<> name{};

/// The "." that ends a statement: a word of its own, or the last character of the word
/// before it (Name and ScanTokens leave it there).
template <Role R>
struct Terminator {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    if (ctx.endAt(ctx.cur) || *ctx.cur != '.' || !(ctx.endAt(ctx.cur + 1) || isBlank(ctx.cur[1]))) {
      ctx.fail(ctx.offset(),
               {MessageToken::unexpectedAt(ctx.cur, ctx.end), MessageToken::expectedChar('.')});
      return ParseReply<Unit>::failure(false);
    }
    ctx.user->mark(R, ctx.cur, ctx.cur + 1);
    ++ctx.cur;
    ctx.clearFailure();
    return ParseReply<Unit>::success(true, Unit{});
  }
};
inline constexpr Terminator<Role::Terminator> terminator{};

/// `p`, marked as `R` over the text it read.
template <Role R, class P>
constexpr auto mark(P p) {
  return deliver(captured(p), [](auto& state, std::string_view text) { state.mark(R, text); });
}

/// A word that is `text`, marked as `R`.
template <Role R>
constexpr auto markedWord(std::string_view text) {
  return mark<R>(matchWord<IsNameChar>(text));
}

/// A one-byte word `c`, marked as `R`.
template <Role R>
constexpr auto markedChar(char c) {
  return mark<R>(matchChar(c));
}

/// Whether `word` is `text`: words are compared by the thousand, mostly with no match, so
/// the first byte decides before the rest is looked at.
[[gnu::always_inline]] constexpr bool isWord(std::string_view word, std::string_view text) {
  return word.size() == text.size() && word[0] == text[0] && word == text;
}

/// What ends a ScanTokens at the outermost level of parentheses, besides a "." standing
/// alone (or ending a word at the end of its line), which always does. The defaults carry a
/// term to the end of its statement.
struct TermEnd {
  /// A "," or a ")" that closes no "(".
  static constexpr bool atComma = false;
  static constexpr bool atUnmatchedClose = false;
  /// "]" (standing alone, or ending a word).
  static constexpr bool atBracket = false;
  /// ":" (standing alone, or ending a word).
  static constexpr bool atColon = false;
  /// These words.
  static constexpr bool atWord(std::string_view /*word*/) { return false; }
  /// Each word or parenthesised group at the outermost level is marked on its own (a list of
  /// names), with the role `roleOf` gives it, instead of the whole run once.
  static constexpr bool eachGroup = false;
  static constexpr Role roleOf(std::string_view /*word*/, Role role) { return role; }
  /// The right side of a conditional equation: the "if" that no "fi" closes starts its
  /// condition.
  static constexpr bool splitsCondition = false;
  /// At least one word must be read.
  static constexpr bool required = true;
};

/// Words carried as written, up to what `End` says ends them. A term needs no parse to be
/// translated: it is marked whole as `R` (or each group, see TermEnd::eachGroup), and in it
/// what a translation changes: its comments and the "." of a qualification «(t).S». The
/// reading stops where the ending word starts. Parentheses nest to any depth with a count,
/// not a stack.
template <Role R, class End = TermEnd>
struct ScanTokens {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    auto& state = *ctx.user;
    const unsigned char* const start = ctx.cur;
    const unsigned char* first = nullptr;  // where the first word starts
    const unsigned char* last = nullptr;   // where the last word ends
    const unsigned char* groupStart = nullptr;
    std::size_t depth = 0;
    if constexpr (End::splitsCondition) state.openIfs.clear();

    auto tokenRead = [&](const unsigned char* begin, const unsigned char* end) {
      if (first == nullptr) first = begin;
      last = end;
      if constexpr (End::eachGroup) {
        if (depth == 0) {
          const std::string_view text = view(groupStart == nullptr ? begin : groupStart, end);
          state.mark(End::roleOf(text, R), text);
          groupStart = nullptr;
        }
      }
    };

    for (;;) {
      layout.parse(ctx);
      if (ctx.endAt(ctx.cur)) break;
      const unsigned char c = *ctx.cur;
      if (c == '(') {
        if (first == nullptr) first = ctx.cur;
        if (End::eachGroup && depth == 0) groupStart = ctx.cur;
        ++depth;
        ++ctx.cur;
        continue;
      }
      if (c == ')') {
        if (depth == 0) {
          if (End::atUnmatchedClose) break;
          return failWith(ctx, start, {MessageToken::unexpectedAt(ctx.cur, ctx.end)});
        }
        --depth;
        const unsigned char* const close = ctx.cur++;
        tokenRead(close, ctx.cur);
        if (!ctx.endAt(ctx.cur) && *ctx.cur == '.') {
          // «(t).S» qualifies; a "." followed by a blank ends the statement.
          if (ctx.endAt(ctx.cur + 1) || isBlank(ctx.cur[1])) break;
          if (IsWordChar{}(ctx.cur[1])) {
            state.mark(Role::QualifyDot, ctx.cur, ctx.cur + 1);
            ++ctx.cur;
          }
        }
        continue;
      }
      if (c == ',') {
        if (End::atComma && depth == 0) break;
        tokenRead(ctx.cur, ctx.cur + 1);
        ++ctx.cur;
        continue;
      }
      if (End::atBracket && (c == '[' || c == ']')) {
        if (c == ']' && depth == 0) break;
        tokenRead(ctx.cur, ctx.cur + 1);
        ++ctx.cur;
        continue;
      }
      std::string_view word = End::atBracket ? wordAt<IsNameChar>(ctx) : wordAt<IsWordChar>(ctx);
      if (word == ".") break;
      if (depth == 0) {
        if (End::atWord(word)) break;
        if (End::atColon && word.back() == ':') {
          if (word.size() == 1) break;
          // «op cdr_: List -> List»: the name ends before its colon.
          word.remove_suffix(1);
          tokenRead(ctx.cur, ctx.cur + word.size());
          ctx.cur += word.size();
          break;
        }
        if constexpr (End::splitsCondition) {
          if (isWord(word, "if")) state.openIfs.push_back(ctx.cur);
          if (isWord(word, "fi") && !state.openIfs.empty()) state.openIfs.pop_back();
        }
      }
      if (word.size() > 1 && word.back() == '.' && restOfLineIsBlank(ctx, ctx.cur + word.size())) {
        // The statement's "." stuck to its last word: «eq f(X) = beer.».
        word.remove_suffix(1);
        tokenRead(ctx.cur, ctx.cur + word.size());
        ctx.cur += word.size();
        break;
      }
      tokenRead(ctx.cur, ctx.cur + word.size());
      ctx.cur += word.size();
    }

    if (depth != 0) {
      return failWith(
          ctx, start,
          {MessageToken::unexpectedAt(ctx.cur, ctx.end), MessageToken::expectedChar(')')});
    }
    if (first == nullptr) {
      if (!End::required) {
        ctx.clearFailure();
        return ParseReply<Unit>::success(ctx.cur != start, Unit{});
      }
      return failWith(
          ctx, start,
          {MessageToken::unexpectedAt(ctx.cur, ctx.end), MessageToken::expectedLabel("term")});
    }
    if constexpr (End::splitsCondition) {
      if (!state.openIfs.empty()) {
        markCondition(ctx, first, last);
        ctx.clearFailure();
        return ParseReply<Unit>::success(true, Unit{});
      }
      return failWith(
          ctx, start,
          {MessageToken::unexpectedAt(ctx.cur, ctx.end), MessageToken::expectedString("if")});
    } else {
      if constexpr (!End::eachGroup) state.mark(R, first, last);
      ctx.clearFailure();
      return ParseReply<Unit>::success(true, Unit{});
    }
  }

 private:
  static std::string_view view(const unsigned char* begin, const unsigned char* end) {
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
  }

  template <class Ctx>
  static ParseReply<Unit> failWith(Ctx& ctx, const unsigned char* start,
                                   std::initializer_list<MessageToken> messages) {
    ctx.fail(ctx.offset(), messages);
    return ParseReply<Unit>::failure(ctx.cur != start);
  }

  /// Marks the right side up to the first "if" no "fi" closes, that "if", and the condition
  /// after it.
  template <class Ctx>
  static void markCondition(Ctx& ctx, const unsigned char* first, const unsigned char* last) {
    auto& state = *ctx.user;
    const unsigned char* const ifAt = state.openIfs.front();
    const unsigned char* rhsEnd = ifAt;
    while (rhsEnd != first && isBlank(rhsEnd[-1])) --rhsEnd;
    const unsigned char* conditionStart = ifAt + 2;
    while (conditionStart != last && isBlank(*conditionStart)) ++conditionStart;
    state.mark(R, first, rhsEnd);
    state.mark(Role::If, ifAt, ifAt + 2);
    state.mark(Role::Condition, conditionStart, last);
  }
};

}  // namespace objcafe::reader::script
