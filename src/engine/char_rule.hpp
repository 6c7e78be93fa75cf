// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <type_traits>

#include "engine/combinators.hpp"
#include "engine/primitives.hpp"

namespace objcafe::engine {

/// Rules that read exactly one character chosen by a test on it: matchIf, a labelled one,
/// and a choice between two of them. Without failure tracking, repeating such a rule is
/// just a scan, and the repetition can run as a plain loop.
template <class R>
struct IsCharRule : std::false_type {};
template <class Pred>
struct IsCharRule<MatchIf<Pred>> : std::true_type {};
template <class P>
struct IsCharRule<Expecting<P>> : IsCharRule<P> {};
template <class P, class Q>
struct IsCharRule<OrElse<P, Q>> : std::bool_constant<IsCharRule<P>::value && IsCharRule<Q>::value> {
};

template <class Pred>
constexpr bool acceptsChar(const MatchIf<Pred>& rule, unsigned char c) {
  return rule.pred(c);
}
template <class P>
constexpr bool acceptsChar(const Expecting<P>& rule, unsigned char c) {
  return acceptsChar(rule.p, c);
}
template <class P, class Q>
constexpr bool acceptsChar(const OrElse<P, Q>& rule, unsigned char c) {
  return acceptsChar(rule.p, c) || acceptsChar(rule.q, c);
}

/// Char rules whose test depends on their type alone (no character held, for instance), so
/// that it can be tabulated once for all 256 bytes.
template <class R>
struct IsStatelessCharRule : std::false_type {};
template <class Pred>
struct IsStatelessCharRule<MatchIf<Pred>>
    : std::bool_constant<std::is_empty_v<Pred> && std::is_default_constructible_v<Pred>> {};
template <class P>
struct IsStatelessCharRule<Expecting<P>> : IsStatelessCharRule<P> {};
template <class P, class Q>
struct IsStatelessCharRule<OrElse<P, Q>>
    : std::bool_constant<IsStatelessCharRule<P>::value && IsStatelessCharRule<Q>::value> {};

template <class R>
struct StatelessTest;
template <class Pred>
struct StatelessTest<MatchIf<Pred>> {
  static constexpr bool accepts(unsigned char c) { return Pred{}(c); }
};
template <class P>
struct StatelessTest<Expecting<P>> : StatelessTest<P> {};
template <class P, class Q>
struct StatelessTest<OrElse<P, Q>> {
  static constexpr bool accepts(unsigned char c) {
    return StatelessTest<P>::accepts(c) || StatelessTest<Q>::accepts(c);
  }
};

/// Which bytes a stateless char rule accepts: a scan tests a byte with one load.
template <class R>
inline constexpr std::array<bool, 256> kAcceptedBytes = [] {
  std::array<bool, 256> accepted{};
  for (int c = 0; c < 256; ++c)
    accepted[c] = StatelessTest<R>::accepts(static_cast<unsigned char>(c));
  return accepted;
}();

/// Whether `rule` accepts `c`: one load for a stateless rule.
template <class R>
constexpr bool acceptsOne(const R& rule, unsigned char c) {
  if constexpr (IsStatelessCharRule<R>::value) {
    return kAcceptedBytes<R>[c];
  } else {
    return acceptsChar(rule, c);
  }
}

/// How far the run of bytes that `rule` accepts goes from `from`.
template <class R>
const unsigned char* scanAccepted(const R& rule, const unsigned char* from,
                                  const unsigned char* end) {
  while (from != end && acceptsOne(rule, *from)) ++from;
  return from;
}

}  // namespace objcafe::engine
