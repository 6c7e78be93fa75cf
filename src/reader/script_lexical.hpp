// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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
    Scan<Ctx> scan(ctx);
    for (;;) {
      layout.parse(ctx);
      if (ctx.endAt(ctx.cur)) break;
      const Next next = scan.step(*ctx.cur);
      if (next == Next::Stop) break;
      if (next == Next::Fail) return scan.failure({MessageToken::unexpectedAt(ctx.cur, ctx.end)});
    }
    return scan.finish();
  }

 private:
  enum class Next : std::uint8_t { Go, Stop, Fail };

  /// The scan of one run of words: where it stands, and how deep in parentheses.
  template <class Ctx>
  class Scan {
   public:
    explicit Scan(Ctx& ctx) : ctx_(ctx), state_(*ctx.user), start_(ctx.cur) {
      if constexpr (End::splitsCondition) state_.openIfs.clear();
    }

    /// Reads what starts with `c`, not a blank.
    Next step(unsigned char c) {
      if (c == '(') return openParenthesis();
      if (c == ')') return closeParenthesis();
      if (c == ',') {
        if (End::atComma && depth_ == 0) return Next::Stop;
        return single();
      }
      if (End::atBracket && (c == '[' || c == ']')) {
        if (c == ']' && depth_ == 0) return Next::Stop;
        return single();
      }
      return word();
    }

    ParseReply<Unit> finish() {
      if (depth_ != 0) {
        return failure(
            {MessageToken::unexpectedAt(ctx_.cur, ctx_.end), MessageToken::expectedChar(')')});
      }
      if (first_ == nullptr) {
        if (End::required) {
          return failure({MessageToken::unexpectedAt(ctx_.cur, ctx_.end),
                          MessageToken::expectedLabel("term")});
        }
        ctx_.clearFailure();
        return ParseReply<Unit>::success(ctx_.cur != start_, Unit{});
      }
      if constexpr (End::splitsCondition) {
        if (state_.openIfs.empty()) {
          return failure(
              {MessageToken::unexpectedAt(ctx_.cur, ctx_.end), MessageToken::expectedString("if")});
        }
        markCondition();
      } else if constexpr (!End::eachGroup) {
        state_.mark(R, first_, last_);
      }
      ctx_.clearFailure();
      return ParseReply<Unit>::success(true, Unit{});
    }

    ParseReply<Unit> failure(std::initializer_list<MessageToken> messages) {
      ctx_.fail(ctx_.offset(), messages);
      return ParseReply<Unit>::failure(ctx_.cur != start_);
    }

   private:
    Next openParenthesis() {
      if (first_ == nullptr) first_ = ctx_.cur;
      if (End::eachGroup && depth_ == 0) groupStart_ = ctx_.cur;
      ++depth_;
      ++ctx_.cur;
      return Next::Go;
    }

    Next closeParenthesis() {
      if (depth_ == 0) return End::atUnmatchedClose ? Next::Stop : Next::Fail;
      --depth_;
      const unsigned char* const close = ctx_.cur++;
      read(close, ctx_.cur);
      if (ctx_.endAt(ctx_.cur) || *ctx_.cur != '.') return Next::Go;
      // «(t).S» qualifies; a "." followed by a blank ends the statement.
      if (ctx_.endAt(ctx_.cur + 1) || isBlank(ctx_.cur[1])) return Next::Stop;
      if (IsWordChar{}(ctx_.cur[1])) {
        state_.mark(Role::QualifyDot, ctx_.cur, ctx_.cur + 1);
        ++ctx_.cur;
      }
      return Next::Go;
    }

    /// A one-byte word: "," or a bracket.
    Next single() {
      read(ctx_.cur, ctx_.cur + 1);
      ++ctx_.cur;
      return Next::Go;
    }

    Next word() {
      std::string_view word = End::atBracket ? wordAt<IsNameChar>(ctx_) : wordAt<IsWordChar>(ctx_);
      // A lone "." ends the statement; inside parentheses it may be an operator «(a . b)»,
      // unless it ends its line.
      if (word.size() == 1 && word[0] == '.'
          && (depth_ == 0 || restOfLineIsBlank(ctx_, ctx_.cur + 1))) {
        return Next::Stop;
      }
      if (depth_ == 0) {
        if (End::atWord(word)) return Next::Stop;
        if (End::atColon && word.back() == ':') {
          if (word.size() == 1) return Next::Stop;
          // «op cdr_: List -> List»: the name ends before its colon.
          return lastWord(word.substr(0, word.size() - 1));
        }
        if constexpr (End::splitsCondition) {
          if (isWord(word, "if")) state_.openIfs.push_back(ctx_.cur);
          if (isWord(word, "fi") && !state_.openIfs.empty()) state_.openIfs.pop_back();
        }
      }
      if (word.size() > 1 && word.back() == '.'
          && restOfLineIsBlank(ctx_, ctx_.cur + word.size())) {
        // The statement's "." stuck to its last word: «eq f(X) = beer.».
        return lastWord(word.substr(0, word.size() - 1));
      }
      read(ctx_.cur, ctx_.cur + word.size());
      ctx_.cur += word.size();
      return Next::Go;
    }

    /// `word`, the scan's last: what comes after it ends the scan.
    Next lastWord(std::string_view word) {
      read(ctx_.cur, ctx_.cur + word.size());
      ctx_.cur += word.size();
      return Next::Stop;
    }

    void read(const unsigned char* begin, const unsigned char* end) {
      if (first_ == nullptr) first_ = begin;
      last_ = end;
      if constexpr (End::eachGroup) {
        if (depth_ == 0) {
          const std::string_view text = view(groupStart_ == nullptr ? begin : groupStart_, end);
          state_.mark(End::roleOf(text, R), text);
          groupStart_ = nullptr;
        }
      }
    }

    /// Marks the right side up to the first "if" no "fi" closes, that "if", and the
    /// condition after it.
    void markCondition() {
      const unsigned char* const ifAt = state_.openIfs.front();
      const unsigned char* rhsEnd = ifAt;
      while (rhsEnd != first_ && isBlank(rhsEnd[-1])) --rhsEnd;
      const unsigned char* conditionStart = ifAt + 2;
      while (conditionStart != last_ && isBlank(*conditionStart)) ++conditionStart;
      state_.mark(R, first_, rhsEnd);
      state_.mark(Role::If, ifAt, ifAt + 2);
      state_.mark(Role::Condition, conditionStart, last_);
    }

    static std::string_view view(const unsigned char* begin, const unsigned char* end) {
      return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
    }

    Ctx& ctx_;
    decltype(*ctx_.user)& state_;
    const unsigned char* const start_;
    const unsigned char* first_ = nullptr;  // where the first word starts
    const unsigned char* last_ = nullptr;   // where the last word ends
    const unsigned char* groupStart_ = nullptr;
    std::size_t depth_ = 0;
  };
};

}  // namespace objcafe::reader::script
