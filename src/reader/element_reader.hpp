// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/context.hpp"
#include "engine/message_token.hpp"
#include "reader/module_grammar.hpp"
#include "reader/module_sink.hpp"
#include "reader/read_state.hpp"

namespace objcafe::reader {

/// The whole input at once: a text in memory.
class WholeText {
 public:
  explicit WholeText(std::string_view text) : text_(text) {}

  std::string_view window() const { return text_.substr(done_); }
  std::uint64_t windowOffset() const { return done_; }
  void advance(std::size_t bytes) { done_ += bytes; }
  /// There is never more than the whole text.
  static bool more() { return false; }

 private:
  std::string_view text_;
  std::size_t done_ = 0;
};

/// Why a module did not parse: the failure of the rule that failed, its offset counted
/// from the start of the input.
using ElementFailure = engine::TrackedFailure;

/// The exact failure of `rule` at the start of `text`, which lies at `textOffset` in the
/// input, learnt by reading it again with failure tracking and telling no sink.
template <class Rule>
ElementFailure failureOf(const Rule& rule, std::string_view text, std::uint64_t textOffset) {
  ModuleSink nobody;
  ReadState<ModuleSink> state(nobody);
  engine::Context<true, ReadState<ModuleSink>> tracked(text, &state);
  (void)rule.parse(tracked);
  ElementFailure failure = std::move(tracked.failure);
  failure.offset += textOffset;
  return failure;
}

/// How far after a module's end the reader looks for text: a bound, so that a large file is
/// not read to its end for it, and the same whatever the windows, so that every reading
/// finds the same.
inline constexpr std::uint64_t kLookAfterEnd = std::uint64_t{1} << 16;

/// Tells `sink` where the first byte other than layout lies in the kLookAfterEnd bytes from
/// the start of the window, if there is one.
template <class Input, class Sink>
void tellTextAfterEnd(Input& input, Sink& sink) {
  std::uint64_t looked = 0;
  for (;;) {
    const std::string_view text = input.window();
    const auto limit =
        static_cast<std::size_t>(std::min<std::uint64_t>(text.size(), kLookAfterEnd - looked));
    std::size_t at = 0;
    while (at < limit && isLayout(static_cast<unsigned char>(text[at]))) {
      ++at;
    }
    if (at < limit) {
      sink.textAfterEnd(input.windowOffset() + at);
      return;
    }
    looked += at;
    input.advance(at);
    if (looked == kLookAfterEnd || !input.more()) return;
  }
}

/// The elements after the first, up to the end keyword; the input is left after the end.
template <class Element, class Input, class Sink>
std::optional<ElementFailure> readElements(const Element& element, Input& input,
                                           ReadState<Sink>& state) {
  for (;;) {
    const std::string_view text = input.window();
    state.sink.window(text, input.windowOffset());
    engine::Context<false, ReadState<Sink>> ctx(text, &state);
    for (;;) {
      const std::size_t elementStart = ctx.offset();
      ctx.endSeen = false;
      auto reply = element.parse(ctx);
      if (reply.ok()) {
        if (!reply.value) continue;
        input.advance(ctx.offset());
        return std::nullopt;
      }
      input.advance(elementStart);
      if (ctx.endSeen && input.more()) break;
      return failureOf(element, input.window(), input.windowOffset());
    }
  }
}

/// Reads one module from `input` element by element and tells `sink` what it reads.
///
/// `Input` gives a window on the input: `window()` the bytes from `windowOffset()` on that
/// are at hand, `advance(n)` drops the first n of them, `more()` makes the window longer
/// and says false when it already reaches the end of the input. An element that fails
/// after looking at the end of a window that is not the end of the input is read again
/// over a longer window, so a window need only hold the element being read; the sink hears
/// of such an element again from its start (a declaration is told once, whole; an
/// equation starts afresh with equationStart).
///
/// Gives the failure when the module does not parse; the sink has then heard of the
/// elements before the one that failed, and perhaps of the start of that one.
template <class Input, class Sink>
std::optional<ElementFailure> readModuleElements(Input& input, Sink& sink) {
  ReadState<Sink> state(sink);
  ModuleStart start;
  for (;;) {
    const std::string_view text = input.window();
    sink.window(text, input.windowOffset());
    engine::Context<false, ReadState<Sink>> ctx(text, &state);
    auto reply = moduleStart.parse(ctx);
    if (reply.ok()) {
      input.advance(ctx.offset());
      start = reply.value;
      break;
    }
    if (!ctx.endSeen || !input.more()) return failureOf(moduleStart, text, input.windowOffset());
  }
  if (!start.ended) {
    auto failure = start.syntax == Syntax::OBJ ? readElements(modEltOBJ, input, state)
                                               : readElements(modEltCOBJ, input, state);
    if (failure) return failure;
  }
  sink.moduleEnd();
  tellTextAfterEnd(input, sink);
  return std::nullopt;
}

}  // namespace objcafe::reader
