// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "reader/lexical.hpp"
#include "reader/read_state.hpp"

namespace objcafe::reader {

/// A term in prefix form: layout, an operator name, then optionally "(" and arguments
/// separated by "," up to ")", with free layout around every argument. What it reads goes to
/// the sink as it is read: leaf, or callStart, nextArgument at each "," and callEnd; then the
/// whole term's text.
///
/// Terms can nest millions deep, so this rule is a loop over an explicit stack, not a
/// recursive composition. It gives exactly the replies and failures of the composition
///
///   term = spacesN >> opID >>= \name -> (application name | succeedWith(name))
///   application name = matchChar('(') >> spacesN >> sepByOne(argument, matchChar(','))
///                      >> spacesN >> matchChar(')')
///   argument = spacesN >> term >> spacesN
///
/// where a sequence's failure is that of its last consuming step followed by those of the
/// empty steps after it, and each repetition of ", argument" starts afresh. Layout and
/// names are read by the lexical rules themselves; the failure bookkeeping exists only in
/// a tracking context.
struct TermRule {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    Reading<Ctx> reading(ctx);
    Next next = Next::Term;
    while (next != Next::Done) {
      switch (next) {
        case Next::Term:
          next = reading.term();
          break;
        case Next::TermDone:
          next = reading.termDone();
          break;
        case Next::Close:
          next = reading.close();
          break;
        case Next::Fail:
          next = reading.fail();
          break;
        case Next::Done:
          break;
      }
    }
    return reading.reply;
  }

 private:
  static constexpr auto openParen = matchChar('(');
  static constexpr auto closeParen = matchChar(')');
  static constexpr auto comma = matchChar(',');

  static std::string_view textBetween(const unsigned char* begin, const unsigned char* end) {
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
  }

  enum class Phase : std::uint8_t { FirstArgument, Repeating, Closing };

  /// Where an open call stands in the composition, for its failures.
  struct TrackedCall {
    Phase phase = Phase::FirstArgument;
    bool repetitionConsumed = false;
    const unsigned char* runStart = nullptr;
    TrackedFailure beforeRepetition{};
  };

  struct NoBookkeeping {
    explicit NoBookkeeping(std::size_t /*offset*/) {}
  };

  /// The failure of the sequence being read and the state of each open call.
  struct FailureBookkeeping {
    explicit FailureBookkeeping(std::size_t offset) : sequence{offset, {}} {}

    std::vector<TrackedCall> calls;
    bool consumed = false;
    TrackedFailure sequence;

    void step(bool stepConsumed, const TrackedFailure& failure) {
      if (stepConsumed) {
        consumed = true;
        sequence = failure;
      } else {
        sequence.messages.insert(
            sequence.messages.end(), failure.messages.begin(), failure.messages.end());
      }
    }
    /// A run of ", argument" starts at `at`; the first starts the repetition.
    void startRun(const unsigned char* at, std::size_t offset) {
      TrackedCall& call = calls.back();
      if (call.phase == Phase::FirstArgument) {
        call.phase = Phase::Repeating;
        call.beforeRepetition = sequence;
      }
      call.runStart = at;
      sequence = TrackedFailure{offset, {}};
    }
    /// The repetition of the innermost call ends; its failed run gives back what it read,
    /// and the reading goes on from the position returned.
    const unsigned char* endRepetition() {
      TrackedCall& call = calls.back();
      if (!call.repetitionConsumed) {
        TrackedFailure run = std::move(sequence);
        sequence = std::move(call.beforeRepetition);
        sequence.messages.insert(sequence.messages.end(), run.messages.begin(), run.messages.end());
      }
      call.phase = Phase::Closing;
      return call.runStart;
    }
  };

  enum class Next : std::uint8_t { Term, TermDone, Close, Fail, Done };

  /// One term being read: each step of the loop is a member, and says which comes next.
  template <class Ctx>
  struct Reading {
    explicit Reading(Ctx& ctx)
        : ctx(ctx),
          sink(ctx.user->sink),
          open(ctx.user->openCalls),
          start(ctx.cur),
          termStart(ctx.cur),
          book(ctx.offset()) {
      open.clear();
    }

    Ctx& ctx;
    decltype(ctx.user->sink)& sink;
    decltype(ctx.user->openCalls)& open;
    const unsigned char* const start;
    const unsigned char* termStart;
    std::conditional_t<Ctx::tracking, FailureBookkeeping, NoBookkeeping> book;
    ParseReply<Unit> reply = ParseReply<Unit>::failure(false);

    /// Each step's reply goes through here, so that a tracking run folds its failure into
    /// the failure of the sequence the step belongs to.
    template <class Reply>
    bool step(const Reply& stepReply) {
      if constexpr (Ctx::tracking) book.step(stepReply.consumed(), ctx.failure);
      return stepReply.ok();
    }

    Next term() {
      step(spacesN.parse(ctx));
      if (open.empty()) termStart = ctx.cur;
      auto name = opID.parse(ctx);
      if (!step(name)) return Next::Fail;
      if (ctx.endAt(ctx.cur) || *ctx.cur != '(') {
        // The application form, not taken, adds its expectation.
        if constexpr (Ctx::tracking) step(openParen.parse(ctx));
        sink.leaf(name.value);
        return Next::TermDone;
      }
      step(openParen.parse(ctx));
      sink.callStart(name.value);
      open.open();
      if constexpr (Ctx::tracking) book.calls.emplace_back();
      step(spacesN.parse(ctx));
      // The layout the first argument starts with: read already, it only adds its
      // expectation.
      if constexpr (Ctx::tracking) step(spacesN.parse(ctx));
      return Next::Term;
    }

    Next termDone() {
      if (open.empty()) {
        if constexpr (Ctx::tracking) ctx.failure = std::move(book.sequence);
        sink.term(textBetween(termStart, ctx.cur));
        reply = ParseReply<Unit>::success(ctx.cur != start, Unit{});
        return Next::Done;
      }
      step(spacesN.parse(ctx));
      open.countArgument();
      if constexpr (Ctx::tracking) book.startRun(ctx.cur, ctx.offset());
      if (!step(comma.parse(ctx))) {
        if constexpr (Ctx::tracking) ctx.cur = book.endRepetition();
        return Next::Close;
      }
      if constexpr (Ctx::tracking) book.calls.back().repetitionConsumed = true;
      sink.nextArgument();
      step(spacesN.parse(ctx));
      return Next::Term;
    }

    Next close() {
      // Without tracking the layout before the ")" was read before the "," was looked for.
      if constexpr (Ctx::tracking) step(spacesN.parse(ctx));
      if (!step(closeParen.parse(ctx))) return Next::Fail;
      sink.callEnd(open.arity());
      open.close();
      if constexpr (Ctx::tracking) book.calls.pop_back();
      return Next::TermDone;
    }

    Next fail() {
      if constexpr (Ctx::tracking) {
        // The failure ends every sequence up to the nearest repetition run it lies in; that
        // run gives back what it read, and the call goes on to its ")".
        while (!book.calls.empty() && book.calls.back().phase != Phase::Repeating) {
          book.calls.pop_back();
          open.close();
        }
        if (book.calls.empty()) {
          ctx.failure = std::move(book.sequence);
          reply = ParseReply<Unit>::failure(book.consumed);
          return Next::Done;
        }
        ctx.cur = book.endRepetition();
        return Next::Close;
      } else {
        // Without tracking no failure is repaired: a run given back leaves its "," where
        // the ")" is required, so the whole term fails here.
        reply = ParseReply<Unit>::failure(ctx.cur != start);
        return Next::Done;
      }
    }
  };
};

inline constexpr TermRule term{};

}  // namespace objcafe::reader
