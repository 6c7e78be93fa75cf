// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "objcafe/engine/engine.hpp"
#include "reader/byte_classes.hpp"
#include "reader/module_grammar.hpp"
#include "reader/obj_grammar.hpp"
#include "reader/read_state.hpp"
#include "reader/term_rule.hpp"

namespace objcafe::reader {

/// One module element after the first, read on the success path by a loop over the bytes
/// instead of the composed rules, which cost several calls per character. It accepts what
/// the element rule of its language accepts, stops where it stops and tells the sink the
/// same, in the same order (the element_scanner fuzz target holds it to that); with failure
/// tracking it is the element rule itself, whose reports the failures keep.
template <Syntax Language>
struct ElementScanner {
  using value_type = bool;

  template <class Ctx>
  ParseReply<bool> parse(Ctx& ctx) const {
    if constexpr (Ctx::tracking) {
      return Language == Syntax::OBJ ? modEltOBJ.parse(ctx) : modEltCOBJ.parse(ctx);
    } else {
      Scan<Ctx> scan{ctx, ctx.user->scratch, ctx.cur};
      const bool read = scan.element();
      const bool consumed = scan.at != ctx.cur;
      ctx.cur = scan.at;
      if (!read) return ParseReply<bool>::failure(consumed);
      return ParseReply<bool>::success(consumed, scan.ended);
    }
  }

 private:
  template <class Ctx>
  struct Scan {
    Ctx& ctx;
    ScratchLists& lists;
    const unsigned char* at = nullptr;
    bool ended = false;

    /// The next byte, or -1 at the end of the input, which is noted as looked at.
    int peek() {
      if (ctx.endAt(at)) return -1;
      return *at;
    }
    bool nextIs(std::uint8_t bits) {
      const int c = peek();
      return c >= 0 && byte_class::is(static_cast<unsigned char>(c), bits);
    }
    bool take(char c) {
      if (peek() != static_cast<unsigned char>(c)) return false;
      ++at;
      return true;
    }
    bool take(std::string_view text) {
      return std::ranges::all_of(text, [this](char c) { return take(c); });
    }
    /// Zero or more spaces; whether there was one.
    bool skipSpaces() {
      const unsigned char* const from = at;
      while (nextIs(byte_class::kSpace)) ++at;
      return at != from;
    }
    /// A sort or variable name, or an empty view when there is none.
    std::string_view upperName() {
      if (!nextIs(byte_class::kUpper)) return {};
      const unsigned char* const from = at++;
      while (nextIs(byte_class::kSortTail)) ++at;
      return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(at - from)};
    }
    /// Names separated by blanks into `names`, then blanks and `terminator`.
    bool namesUpTo(char terminator, Names& names) {
      names.clear();
      for (;;) {
        const std::string_view name = upperName();
        if (name.empty()) return false;
        names.push_back(name);
        if (!skipSpaces()) return false;
        if (nextIs(byte_class::kUpper)) continue;
        return take(terminator);
      }
    }

    bool element() {
      skipSpaces();
      const int c = peek();
      if constexpr (Language == Syntax::OBJ) {
        if (c == 'e') {
          ++at;
          if (peek() == 'n') return ended = take("ndo");
          return take('q') && equation();
        }
        if (c == 's') return sorts();
      } else {
        if (c == '}') return ended = take('}');
        if (c == '[') return sortList();
        if (c == 'e') return take("eq") && equation();
      }
      if (c == 'o') return operatorDecl();
      if (c == 'v') return variables();
      return false;
    }

    bool sorts() {
      if (!take("sort") || !(take('s') || take1(byte_class::kSpace))) return false;
      skipSpaces();
      if (!namesUpTo('.', lists.names)) return false;
      ctx.user->sink.sorts(lists.names);
      return true;
    }

    bool take1(std::uint8_t bits) {
      if (!nextIs(bits)) return false;
      ++at;
      return true;
    }

    // «[S1,...,Sn]»
    bool sortList() {
      ++at;
      skipSpaces();
      Names& names = lists.names;
      names.clear();
      for (;;) {
        const std::string_view name = upperName();
        if (name.empty()) return false;
        names.push_back(name);
        if (!take(',')) break;
      }
      skipSpaces();
      if (!take(']')) return false;
      ctx.user->sink.sorts(names);
      return true;
    }

    bool variables() {
      if (!take("var") || !(take('s') || take1(byte_class::kSpace))) return false;
      skipSpaces();
      if (!namesUpTo(':', lists.names) || !skipSpaces()) return false;
      const std::string_view sort = upperName();
      if (sort.empty() || !skipSpaces() || !take('.')) return false;
      ctx.user->sink.variables(lists.names, sort);
      return true;
    }

    bool operatorDecl() {
      if (!take("op") || !skipSpaces()) return false;
      const std::string_view name = operatorName();
      if (name.empty() || !skipSpaces() || !take(':') || !skipSpaces()) return false;
      Names& arguments = lists.arguments;
      arguments.clear();
      for (;;) {
        const std::string_view sort = upperName();
        if (sort.empty()) break;
        arguments.push_back(sort);
        if (!skipSpaces()) break;
      }
      skipSpaces();
      if (!take("->")) return false;
      skipSpaces();
      const std::string_view result = upperName();
      if (result.empty() || !skipSpaces() || !attribute()) return false;
      ctx.user->sink.operatorDecl(
          OperatorView{name, arguments, result, lists.strategy, lists.strategyTexts});
      return true;
    }

    std::string_view operatorName() {
      if (!nextIs(byte_class::kOperatorStart)) return {};
      const unsigned char* const from = at++;
      while (nextIs(byte_class::kOperatorTail)) ++at;
      return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(at - from)};
    }

    /// The strategy attribute, if any, and the final ".".
    bool attribute() {
      lists.strategy.clear();
      lists.strategyTexts.clear();
      if (take('.')) return true;
      if constexpr (Language == Syntax::OBJ) {
        if (!take('[') || !take("strat") || !skipSpaces() || !take('(') || !numbers()) {
          return false;
        }
        skipSpaces();
        if (!take(']')) return false;
      } else {
        if (!take('{')) return false;
        skipSpaces();
        if (!take("constr strat:") || !skipSpaces() || !take('(') || !numbers()) return false;
        skipSpaces();
        if (!take('}')) return false;
      }
      return skipSpaces() && take('.');
    }

    /// Strategy numbers separated by one blank each, then ")".
    bool numbers() {
      if (startsNumber()) {
        for (;;) {
          const unsigned char* const from = at;
          if (peek() == '+' || peek() == '-') ++at;
          if (!nextIs(byte_class::kDigit)) return false;
          while (nextIs(byte_class::kDigit)) ++at;
          const std::string_view text(
              reinterpret_cast<const char*>(from), static_cast<std::size_t>(at - from));
          lists.strategyTexts.push_back(text);
          lists.strategy.push_back(strategyValue(text));
          if (!nextIs(byte_class::kSpace)) break;
          ++at;
          if (!startsNumber()) {
            --at;  // the blank is given back
            break;
          }
        }
      }
      return take(')');
    }
    bool startsNumber() {
      const int c = peek();
      return c == '+' || c == '-'
             || (c >= 0 && byte_class::is(static_cast<unsigned char>(c), byte_class::kDigit));
    }

    // From after "eq": blanks, the two sides and " .".
    bool equation() {
      if (!skipSpaces()) return false;
      auto& sink = ctx.user->sink;
      sink.equationStart();
      if (!side()) return false;
      skipSpaces();
      if (!take('=')) return false;
      sink.equalsSign();
      skipSpaces();
      if (!side() || !skipSpaces() || !take('.')) return false;
      sink.equationEnd();
      return true;
    }
    bool side() {
      ctx.cur = at;
      const bool read = term.parse(ctx).ok();
      at = ctx.cur;
      return read;
    }
  };
};

inline constexpr ElementScanner<Syntax::OBJ> scanOBJElement{};
inline constexpr ElementScanner<Syntax::CafeOBJ> scanCafeOBJElement{};

}  // namespace objcafe::reader
