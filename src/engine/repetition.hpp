// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/char_rule.hpp"
#include "engine/combinators.hpp"
#include "engine/context.hpp"
#include "engine/primitives.hpp"
#include "engine/reply.hpp"

namespace objcafe::engine {

/// Thrown when a repeated rule succeeds without reading: a defect of the grammar that would
/// otherwise repeat forever. No input can cause it.
struct GrammarDefect : std::logic_error {
  using std::logic_error::logic_error;
};

/// The repetition core: `p` as often as it succeeds. Never fails; the run that failed
/// gives back what it had consumed, yet the whole stays consumed if the first run read
/// anything. The pending failure is that of the failed run.
/// `Acc` collects values: `value_type`, and `start(ctx)`, `add(ctx, V&&)` and `value(ctx)`.
struct Discard;

template <class P, class Acc>
struct Repeat {
  using value_type = typename Acc::value_type;
  P p;
  Acc init;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const& {
    if constexpr (!Ctx::tracking && IsCharRule<P>::value && std::is_same_v<Acc, Discard>) {
      const unsigned char* const start = ctx.cur;
      ctx.cur = scanAccepted(p, ctx.cur, ctx.end);
      ctx.endAt(ctx.cur);
      return ParseReply<value_type>::success(ctx.cur != start, Unit{});
    } else {
      return repeat(ctx, Acc(init));
    }
  }

  /// A repetition made for one run (the continuation of oneOrMore and sepByOne) starts
  /// from its own initial values rather than a copy of them.
  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) && {
    if constexpr (std::is_same_v<Acc, Discard>) {
      return static_cast<const Repeat&>(*this).parse(ctx);
    } else {
      return repeat(ctx, std::move(init));
    }
  }

 private:
  template <class Ctx>
  ParseReply<value_type> repeat(Ctx& ctx, Acc acc) const {
    acc.start(ctx);
    const unsigned char* before = ctx.cur;
    auto reply = p.parse(ctx);
    if (!reply.consumed()) {
      if (reply.ok()) throw GrammarDefect("a repeated rule succeeded without reading");
      return ParseReply<value_type>::success(false, acc.value(ctx));
    }
    while (reply.ok()) {
      acc.add(ctx, std::move(reply.value));
      before = ctx.cur;
      reply = p.parse(ctx);
      if (reply.ok() && !reply.consumed()) {
        throw GrammarDefect("a repeated rule succeeded without reading");
      }
    }
    ctx.cur = before;
    return ParseReply<value_type>::success(true, acc.value(ctx));
  }
};

/// Accumulator of Repeat: the values in order.
template <class V>
struct CollectInto {
  using value_type = std::vector<V>;
  std::vector<V> values;

  /// Holding `first`, with room for a few more: most repetitions are short, and growing
  /// one element at a time would allocate again and again.
  static CollectInto startingWith(V&& first) {
    CollectInto acc;
    acc.values.reserve(4);
    acc.values.push_back(std::move(first));
    return acc;
  }
  template <class Ctx>
  void start(Ctx& /*ctx*/) {}
  template <class Ctx>
  void add(Ctx& /*ctx*/, V&& v) {
    values.push_back(std::move(v));
  }
  template <class Ctx>
  std::vector<V> value(Ctx& /*ctx*/) {
    return std::move(values);
  }
};

/// Accumulator of Repeat: the values in order, in the list of the context's user data that
/// `select` gives, emptied first; its value is a view of that list, valid until the list is
/// used again. A rule read once per declaration then reuses the list's storage instead of
/// allocating its own each time.
template <class V, class Select>
struct CollectInUserList {
  using value_type = std::span<const V>;
  Select select;
  V first;
  std::vector<V>* list = nullptr;

  template <class Ctx>
  void start(Ctx& ctx) {
    list = &select(*ctx.user);
    list->clear();
    list->push_back(std::move(first));
  }
  template <class Ctx>
  void add(Ctx& /*ctx*/, V&& v) {
    list->push_back(std::move(v));
  }
  template <class Ctx>
  value_type value(Ctx& /*ctx*/) {
    return *list;
  }
};

/// Accumulator of Repeat: keeps nothing.
struct Discard {
  using value_type = Unit;
  template <class Ctx>
  void start(Ctx& /*ctx*/) {}
  template <class Ctx, class V>
  void add(Ctx& /*ctx*/, V&& /*v*/) {}
  template <class Ctx>
  Unit value(Ctx& /*ctx*/) {
    return {};
  }
};

/// A char rule, then a repetition of a char rule: the shape of a name and of a run of
/// blanks, which make up most of a module. Without failure tracking it is a test of one
/// byte and a scan; with it, the sequence as any other.
template <class P, class Q>
requires(IsCharRule<P>::value&& IsCharRule<Q>::value) struct Then<P, Repeat<Q, Discard>> {
  using value_type = Unit;
  P p;
  Repeat<Q, Discard> q;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    if constexpr (Ctx::tracking) {
      auto first = p.parse(ctx);
      if (!first.ok()) return ParseReply<Unit>::failure(first.consumed());
      return continueAfter(ctx, first.consumed(), [&] { return q.parse(ctx); });
    } else {
      if (ctx.endAt(ctx.cur) || !acceptsOne(p, *ctx.cur)) return ParseReply<Unit>::failure(false);
      ctx.cur = scanAccepted(q.p, ctx.cur + 1, ctx.end);
      ctx.endAt(ctx.cur);
      return ParseReply<Unit>::success(true, Unit{});
    }
  }
};

/// `p` as often as it succeeds; all values in order.
template <class P>
constexpr Repeat<P, CollectInto<typename P::value_type>> zeroOrMore(P p) {
  return {p, {}};
}

/// `p` as often as it succeeds; no value.
template <class P>
constexpr Repeat<P, Discard> skipZeroOrMore(P p) {
  return {p, {}};
}

/// `p`, then zeroOrMore `p`; all values in order.
template <class P>
constexpr auto oneOrMore(P p) {
  return andThen(p, [p](typename P::value_type&& first) {
    using Acc = CollectInto<typename P::value_type>;
    return Repeat<P, Acc>{p, Acc::startingWith(std::move(first))};
  });
}

/// `p`, then skipZeroOrMore `p`; no value.
template <class P>
constexpr auto skipOneOrMore(P p) {
  return p >> skipZeroOrMore(p);
}

/// `p`, then zeroOrMore of `sep` followed by `p`; the values of `p` in order.
template <class P, class Sep>
constexpr auto sepByOne(P p, Sep sep) {
  using Item = Then<Sep, P>;
  return andThen(p, [item = Item{sep, p}](typename P::value_type&& first) {
    using Acc = CollectInto<typename P::value_type>;
    return Repeat<Item, Acc>{item, Acc::startingWith(std::move(first))};
  });
}

/// As sepByOne, the values collected in the list of the context's user data that
/// `select(user)` gives (a std::vector of them); the value is a view of that list. No other
/// rule may use the list while the view is in use.
template <class P, class Sep, class Select>
constexpr auto sepByOneIn(P p, Sep sep, Select select) {
  using Item = Then<Sep, P>;
  return andThen(p, [item = Item{sep, p}, select](typename P::value_type&& first) {
    using Acc = CollectInUserList<typename P::value_type, Select>;
    return Repeat<Item, Acc>{item, Acc{select, std::move(first)}};
  });
}

/// Zero or more white-space characters.
inline constexpr auto skipSpaces = expecting(skipZeroOrMore(spaceChar), "white space");

}  // namespace objcafe::engine
