// SPDX-License-Identifier: MIT
#pragma once

#include "engine/context.hpp"
#include "engine/repetition.hpp"
#include "engine/reply.hpp"

namespace objcafe::engine {

/// `p` as often as `end` does not match, then `end`; no value. A `p` that fails fails the
/// whole where it failed, so a mistake in the middle of a list is told where it is, and not
/// as the end that was missing; where neither matches, both are expected.
template <class P, class End>
struct ManyTill {
  using value_type = Unit;
  P p;
  End end;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    bool consumed = false;
    for (;;) {
      auto ending = end.parse(ctx);
      if (ending.ok()) return ParseReply<Unit>::success(consumed || ending.consumed(), Unit{});
      if (ending.consumed()) return ParseReply<Unit>::failure(true);
      const FailureSnapshot<Ctx> endFailure(ctx);
      auto item = p.parse(ctx);
      if (!item.ok()) {
        if (!item.consumed()) endFailure.mergeInto(ctx);
        return ParseReply<Unit>::failure(consumed || item.consumed());
      }
      if (!item.consumed()) throw GrammarDefect("a repeated rule succeeded without reading");
      consumed = true;
    }
  }
};

/// The rule ManyTill of `p` and `end`.
template <class P, class End>
constexpr ManyTill<P, End> manyTill(P p, End end) {
  return {p, end};
}

}  // namespace objcafe::engine
