#pragma once

#include <type_traits>

#include "objcafe/engine/combinators.hpp"
#include "objcafe/engine/primitives.hpp"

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

}  // namespace objcafe::engine
