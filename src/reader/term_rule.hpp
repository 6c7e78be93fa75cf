// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader/lexical.hpp"
#include "reader/module_builder.hpp"

namespace objcafe::reader {

/// A term in prefix form: layout, an operator name, then optionally "(" and arguments
/// separated by "," up to ")", with free layout around every argument. Its value is the
/// index of the term's root node in the module's store.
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
  using value_type = std::size_t;

  template <class Ctx>
  ParseReply<std::size_t> parse(Ctx& ctx) const {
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

  template <class Ctx>
  static bool nextIs(const Ctx& ctx, char c) {
    return ctx.cur != ctx.end && *ctx.cur == static_cast<unsigned char>(c);
  }

  // Without failure tracking any failure fails the whole term: a repetition that gives
  // back a consumed "," leaves the "," where ")" is required.
  template <class Ctx>
  static ParseReply<std::size_t> parseFast(Ctx& ctx) {
    using Reply = ParseReply<std::size_t>;
    ModuleBuilder& out = *ctx.user;
    auto& open = out.openCalls;
    open.clear();
    const std::size_t root = out.nodeCount();
    const unsigned char* const start = ctx.cur;
    for (;;) {
      spacesN.parse(ctx);
      auto name = opID.parse(ctx);
      if (!name.ok()) return Reply::failure(ctx.cur != start);
      const std::size_t node = out.addNode(name.value);
      if (nextIs(ctx, '(')) {
        ++ctx.cur;
        roomForOneMore(open);  // a term may nest millions deep
        open.push_back({node, 0});
        spacesN.parse(ctx);
        continue;
      }
      // A complete term: close every call whose last argument it was.
      for (;;) {
        if (open.empty()) return Reply::success(true, root);
        spacesN.parse(ctx);
        ++open.back().arity;
        if (nextIs(ctx, ',')) {
          ++ctx.cur;
          spacesN.parse(ctx);
          break;
        }
        if (!nextIs(ctx, ')')) return Reply::failure(true);
        ++ctx.cur;
        out.setArity(open.back().node, open.back().arity);
        open.pop_back();
      }
    }
  }

  enum class Phase : std::uint8_t { FirstArgument, Repeating, Closing };

  struct TrackedCall {
    std::size_t node;
    std::uint64_t arity = 0;
    Phase phase = Phase::FirstArgument;
    bool repetitionConsumed = false;
    const unsigned char* runStart = nullptr;
    TrackedFailure beforeRepetition{};
  };

  template <class Ctx>
  static ParseReply<std::size_t> parseTracked(Ctx& ctx) {
    using Reply = ParseReply<std::size_t>;
    ModuleBuilder& out = *ctx.user;
    std::vector<TrackedCall> open;
    const std::size_t root = out.nodeCount();
    bool consumed = false;
    TrackedFailure sequence{ctx.offset(), {}};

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
          auto name = opID.parse(ctx);
          if (!step(name)) {
            next = Next::Fail;
            break;
          }
          const std::size_t node = out.addNode(name.value);
          if (nextIs(ctx, '(')) {
            step(openParen.parse(ctx));
            open.push_back(TrackedCall{node});
            step(spacesN.parse(ctx));
            step(spacesN.parse(ctx));
            next = Next::Term;
          } else {
            step(openParen.parse(ctx));  // the application form, not taken
            next = Next::TermDone;
          }
          break;
        }
        case Next::TermDone: {
          if (open.empty()) {
            ctx.failure = std::move(sequence);
            return Reply::success(consumed, root);
          }
          TrackedCall& call = open.back();
          step(spacesN.parse(ctx));
          ++call.arity;
          if (call.phase == Phase::FirstArgument) {
            call.phase = Phase::Repeating;
            call.beforeRepetition = sequence;
          }
          call.runStart = ctx.cur;
          sequence = TrackedFailure{ctx.offset(), {}};
          if (step(comma.parse(ctx))) {
            call.repetitionConsumed = true;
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
          out.setArity(call.node, call.arity);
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
