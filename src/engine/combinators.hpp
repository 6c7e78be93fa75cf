// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/context.hpp"
#include "engine/reply.hpp"

namespace objcafe::engine {

/// Runs the second step of a sequence whose first step succeeded. A second step that read
/// something stands as it is; one that read nothing merges its failure after the pending
/// failure of the first and is as consumed as the first was.
template <class Ctx, class RunSecond>
auto continueAfter(Ctx& ctx, bool firstConsumed, RunSecond runSecond) {
  if constexpr (Ctx::tracking) {
    const FailureSnapshot<Ctx> pending(ctx);
    auto second = runSecond();
    if (second.consumed()) return second;
    pending.mergeInto(ctx);
    second.markConsumed(firstConsumed);
    return second;
  } else {
    // Nothing to merge: the step is consumed if either read something.
    auto second = runSecond();
    second.markConsumed(firstConsumed);
    return second;
  }
}

/// `p`, then the rule `next(value of p)`. When that rule reads nothing, its failure (or
/// pending failure) is merged after the pending failure of `p`.
template <class P, class F>
struct AndThen {
  using Next = std::invoke_result_t<const F&, typename P::value_type&&>;
  using value_type = typename Next::value_type;
  P p;
  F next;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    auto first = p.parse(ctx);
    if (!first.ok()) return ParseReply<value_type>::failure(first.consumed());
    return continueAfter(
        ctx, first.consumed(), [&] { return next(std::move(first.value)).parse(ctx); });
  }
};

/// The rule AndThen of `p` and `next`.
template <class P, class F>
constexpr AndThen<P, F> andThen(P p, F next) {
  return {p, next};
}

/// `p` then `q`; the value of `q`. The same as andThen with a continuation ignoring p's value.
template <class P, class Q>
struct Then {
  using value_type = typename Q::value_type;
  P p{};
  Q q{};

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    auto first = p.parse(ctx);
    if (!first.ok()) return ParseReply<value_type>::failure(first.consumed());
    return continueAfter(ctx, first.consumed(), [&] { return q.parse(ctx); });
  }
};

/// `p >> q`: the rule Then of `p` and `q`.
template <class P, class Q>
constexpr Then<P, Q> operator>>(P p, Q q) {
  return {p, q};
}

/// `p` then `q`; the value of `p`.
template <class P, class Q>
struct Keep {
  using value_type = typename P::value_type;
  P p;
  Q q;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    auto first = p.parse(ctx);
    if (!first.ok()) return first;
    auto second = continueAfter(ctx, first.consumed(), [&] { return q.parse(ctx); });
    if (!second.ok()) return ParseReply<value_type>::failure(second.consumed());
    first.markConsumed(second.consumed());
    return first;
  }
};

/// The rule Keep of `p` and `q`.
template <class P, class Q>
constexpr Keep<P, Q> keep(P p, Q q) {
  return {p, q};
}

/// `p`, or `q` if `p` failed without consuming. Never backtracks over consumed input.
template <class P, class Q>
struct OrElse {
  static_assert(std::is_same_v<typename P::value_type, typename Q::value_type>,
                "both alternatives must give the same type of value");
  using value_type = typename P::value_type;
  P p;
  Q q;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    auto first = p.parse(ctx);
    if (first.consumed() || first.ok()) return first;
    const FailureSnapshot<Ctx> firstFailure(ctx);
    auto second = q.parse(ctx);
    if (!second.consumed()) firstFailure.mergeInto(ctx);
    return second;
  }
};

/// The rule OrElse of `p` and `q`; also written `p | q`.
template <class P, class Q>
constexpr OrElse<P, Q> orElse(P p, Q q) {
  return {p, q};
}

template <class P, class Q>
constexpr OrElse<P, Q> operator|(P p, Q q) {
  return {p, q};
}

/// The rules in order, then `f` applied to all their values: the same replies and failures
/// as nesting andThen, without carrying earlier values in continuation rules.
template <class F, class... Rules>
struct Collect {
  using value_type = std::decay_t<std::invoke_result_t<const F&, typename Rules::value_type&&...>>;
  F f;
  std::tuple<Rules...> rules;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    std::tuple<typename Rules::value_type...> values;
    bool consumed = false;
    bool ok = parseFrom<0>(ctx, values, consumed);
    if (!ok) return ParseReply<value_type>::failure(consumed);
    return ParseReply<value_type>::success(
        consumed,
        std::apply([this](auto&&... v) { return f(std::move(v)...); }, std::move(values)));
  }

 private:
  template <std::size_t I, class Ctx, class Values>
  bool parseFrom(Ctx& ctx, Values& values, bool& consumed) const {
    if constexpr (I == sizeof...(Rules)) {
      return true;
    } else {
      const FailureSnapshot<Ctx> pending(ctx);
      auto reply = std::get<I>(rules).parse(ctx);
      if (I > 0 && !reply.consumed()) pending.mergeInto(ctx);
      consumed = consumed || reply.consumed();
      if (!reply.ok()) return false;
      std::get<I>(values) = std::move(reply.value);
      return parseFrom<I + 1>(ctx, values, consumed);
    }
  }
};

template <class F, class... Rules>
constexpr Collect<F, Rules...> collect(F f, Rules... rules) {
  return {f, {rules...}};
}

/// `p` with its value transformed by `f`; replies and failures are those of `p`.
template <class P, class F>
struct Map {
  using value_type = std::decay_t<std::invoke_result_t<const F&, typename P::value_type&&>>;
  P p;
  F f;

  template <class Ctx>
  ParseReply<value_type> parse(Ctx& ctx) const {
    auto reply = p.parse(ctx);
    if (!reply.ok()) return ParseReply<value_type>::failure(reply.consumed());
    return ParseReply<value_type>::success(reply.consumed(), f(std::move(reply.value)));
  }
};

/// The rule Map of `p` and `f`.
template <class P, class F>
constexpr Map<P, F> map(P p, F f) {
  return {p, f};
}

/// `p`, its value handed to `f` together with the context's user data; no value. Lets a
/// rule put what it read straight where it is collected, instead of passing it up.
template <class P, class F>
struct Deliver {
  using value_type = Unit;
  P p;
  F f;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    auto reply = p.parse(ctx);
    if (!reply.ok()) return ParseReply<Unit>::failure(reply.consumed());
    f(*ctx.user, std::move(reply.value));
    return ParseReply<Unit>::success(reply.consumed(), Unit{});
  }
};

/// The rule Deliver of `p` and `f`.
template <class P, class F>
constexpr Deliver<P, F> deliver(P p, F f) {
  return {p, f};
}

/// `p`, with the text it read as value.
template <class P>
struct Captured {
  using value_type = std::string_view;
  P p;

  template <class Ctx>
  ParseReply<std::string_view> parse(Ctx& ctx) const {
    const unsigned char* start = ctx.cur;
    auto reply = p.parse(ctx);
    if (!reply.ok()) return ParseReply<std::string_view>::failure(reply.consumed());
    return ParseReply<std::string_view>::success(
        reply.consumed(), std::string_view(reinterpret_cast<const char*>(start),
                                           static_cast<std::size_t>(ctx.cur - start)));
  }
};

/// The rule Captured of `p`.
template <class P>
constexpr Captured<P> captured(P p) {
  return {p};
}

}  // namespace objcafe::engine
