// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "reader/byte_classes.hpp"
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
/// empty steps after it, and each repetition of ", argument" starts afresh.
struct TermRule {
  using value_type = Unit;

  template <class Ctx>
  ParseReply<Unit> parse(Ctx& ctx) const {
    if constexpr (Ctx::tracking) {
      return parseTracked(ctx);
    } else {
      return parseFast(ctx);
    }
  }

 private:
  static constexpr auto openParen = matchChar('(');
  static constexpr auto closeParen = matchChar(')');
  static constexpr auto comma = matchChar(',');

  static std::string_view textBetween(const unsigned char* begin, const unsigned char* end) {
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
  }

  template <class Ctx>
  static bool nextIs(Ctx& ctx, char c) {
    return !ctx.endAt(ctx.cur) && *ctx.cur == static_cast<unsigned char>(c);
  }

  static void countArgument(std::uint32_t& arity) {
    if (arity == UINT32_MAX) throw std::length_error("too many arguments in one term");
    ++arity;
  }

  // Without failure tracking any failure fails the whole term: a repetition that gives
  // back a consumed "," leaves the "," where ")" is required. Layout and names are read by
  // loops over the class table, as spacesN and opID read them.
  template <class Ctx>
  static ParseReply<Unit> parseFast(Ctx& ctx) {
    using Reply = ParseReply<Unit>;
    auto& sink = ctx.user->sink;
    auto& open = ctx.user->openCalls;
    open.clear();
    const unsigned char* const start = ctx.cur;
    const unsigned char* at = ctx.cur;
    auto skipLayout = [&] {
      while (!ctx.endAt(at) && byte_class::is(*at, byte_class::kSpace)) ++at;
    };
    auto failed = [&](bool consumed) {
      ctx.cur = at;
      return Reply::failure(consumed);
    };
    skipLayout();
    const unsigned char* const termStart = at;
    for (;;) {
      if (ctx.endAt(at) || !byte_class::is(*at, byte_class::kOperatorStart)) {
        return failed(at != start);
      }
      const unsigned char* const nameStart = at++;
      while (!ctx.endAt(at) && byte_class::is(*at, byte_class::kOperatorTail)) ++at;
      const std::string_view name(
          reinterpret_cast<const char*>(nameStart), static_cast<std::size_t>(at - nameStart));
      if (!ctx.endAt(at) && *at == '(') {
        ++at;
        sink.callStart(name);
        open.open();
        skipLayout();
        continue;
      }
      sink.leaf(name);
      // A complete term: close every call whose last argument it was.
      for (;;) {
        if (open.empty()) {
          ctx.cur = at;
          sink.term(textBetween(termStart, at));
          return Reply::success(true, Unit{});
        }
        skipLayout();
        open.countArgument();
        if (!ctx.endAt(at) && *at == ',') {
          ++at;
          sink.nextArgument();
          skipLayout();
          break;
        }
        if (ctx.endAt(at) || *at != ')') return failed(true);
        ++at;
        sink.callEnd(open.arity());
        open.close();
      }
    }
  }

  enum class Phase : std::uint8_t { FirstArgument, Repeating, Closing };

  struct TrackedCall {
    std::uint32_t arity = 0;
    Phase phase = Phase::FirstArgument;
    bool repetitionConsumed = false;
    const unsigned char* runStart = nullptr;
    TrackedFailure beforeRepetition{};
  };

  template <class Ctx>
  static ParseReply<Unit> parseTracked(Ctx& ctx) {
    using Reply = ParseReply<Unit>;
    auto& sink = ctx.user->sink;
    std::vector<TrackedCall> open;
    bool consumed = false;
    TrackedFailure sequence{ctx.offset(), {}};
    const unsigned char* termStart = ctx.cur;

    // Folds the failure of one step into the failure of the sequence it belongs to.
    auto step = [&](const auto& reply) {
      if (reply.consumed()) {
        consumed = true;
        sequence = ctx.failure;
      } else {
        sequence.messages.insert(
            sequence.messages.end(), ctx.failure.messages.begin(), ctx.failure.messages.end());
      }
      return reply.ok();
    };
    // The repetition of ", argument" ends; its failed run gives back what it read.
    auto endRepetition = [&](TrackedCall& call) {
      ctx.cur = call.runStart;
      if (!call.repetitionConsumed) {
        TrackedFailure run = std::move(sequence);
        sequence = std::move(call.beforeRepetition);
        sequence.messages.insert(sequence.messages.end(), run.messages.begin(), run.messages.end());
      }
      call.phase = Phase::Closing;
    };

    enum class Next : std::uint8_t { Term, TermDone, Close, Fail };
    Next next = Next::Term;
    for (;;) {
      switch (next) {
        case Next::Term: {
          step(spacesN.parse(ctx));
          if (open.empty()) termStart = ctx.cur;
          auto name = opID.parse(ctx);
          if (!step(name)) {
            next = Next::Fail;
            break;
          }
          if (nextIs(ctx, '(')) {
            step(openParen.parse(ctx));
            sink.callStart(name.value);
            open.push_back(TrackedCall{});
            step(spacesN.parse(ctx));
            step(spacesN.parse(ctx));
            next = Next::Term;
          } else {
            step(openParen.parse(ctx));  // the application form, not taken
            sink.leaf(name.value);
            next = Next::TermDone;
          }
          break;
        }
        case Next::TermDone: {
          if (open.empty()) {
            ctx.failure = std::move(sequence);
            sink.term(textBetween(termStart, ctx.cur));
            return Reply::success(consumed, Unit{});
          }
          TrackedCall& call = open.back();
          step(spacesN.parse(ctx));
          countArgument(call.arity);
          if (call.phase == Phase::FirstArgument) {
            call.phase = Phase::Repeating;
            call.beforeRepetition = sequence;
          }
          call.runStart = ctx.cur;
          sequence = TrackedFailure{ctx.offset(), {}};
          if (step(comma.parse(ctx))) {
            call.repetitionConsumed = true;
            sink.nextArgument();
            step(spacesN.parse(ctx));
            next = Next::Term;
          } else {
            endRepetition(call);
            next = Next::Close;
          }
          break;
        }
        case Next::Close: {
          TrackedCall& call = open.back();
          step(spacesN.parse(ctx));
          if (!step(closeParen.parse(ctx))) {
            next = Next::Fail;
            break;
          }
          sink.callEnd(call.arity);
          open.pop_back();
          next = Next::TermDone;
          break;
        }
        case Next::Fail: {
          // The failure ends every sequence up to the nearest repetition run it lies in.
          while (!open.empty() && open.back().phase != Phase::Repeating) open.pop_back();
          if (open.empty()) {
            ctx.failure = std::move(sequence);
            return Reply::failure(consumed);
          }
          endRepetition(open.back());
          next = Next::Close;
          break;
        }
      }
    }
  }
};

inline constexpr TermRule term{};

}  // namespace objcafe::reader
