// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "objcafe/model.hpp"
#include "reader/cafeobj_grammar.hpp"
#include "reader/later_part.hpp"
#include "reader/obj_grammar.hpp"

namespace objcafe::reader {

/// A module element is read for what it adds to the module's lists; its value tells
/// whether it was the module's end keyword.
inline constexpr auto endOfModule = [](std::string_view) { return true; };

/// A declaration whose value `add` puts into the module's lists.
template <class Rule, class Add>
constexpr auto declaration(Rule rule, Add add) {
  return map(deliver(rule, add), [](Unit) { return false; });
}

inline constexpr auto addEquation = [](ModuleBuilder& module, EquationList::Roots roots) {
  module.lists.equations.push_back(roots);
};
inline constexpr auto addOperator = [](ModuleBuilder& module, OpD&& op) {
  module.lists.operators.push_back(std::move(op));
};
inline constexpr auto addSorts = [](ModuleBuilder& module, Names&& names) {
  module.lists.addSorts(names);
};
inline constexpr auto addVariables = [](ModuleBuilder& module, VariableNames&& variables) {
  module.lists.addVariables(variables.names, variables.sort);
};

/// The "e" is read once for both "endo" and "eq".
inline constexpr auto modEltOBJ =
    skipSpaces
    >> ((matchChar('e')
         >> (map(matchString("ndo"), endOfModule) | declaration(eqDeclRoots, addEquation)))
        | declaration(sortsDeclNames, addSorts) | declaration(opDeclOperator, addOperator)
        | declaration(varDeclNames, addVariables));

inline constexpr auto modEltCOBJ =
    skipSpaces
    >> (map(matchString("}"), endOfModule) | declaration(sortsDeclCOBJNames, addSorts)
        | declaration(opDeclCOBJOperator, addOperator) | declaration(varDeclNames, addVariables)
        | declaration(eqDeclCOBJRoots, addEquation));

/// The declarations up to and including the module's end keyword, joined list by list in
/// text order. A loop rather than one nested call per declaration, so modules of millions
/// of declarations read in constant stack. Every declaration ends with a consumed "." or
/// "]", so the failure of the element after it needs no merging with what came before.
template <const auto& modElt>
struct Rest {
  using value_type = ElementLists;

  template <class Ctx>
  ParseReply<ElementLists> parse(Ctx& ctx) const {
    ModuleBuilder& module = *ctx.user;
    reserveLists(module.lists, static_cast<std::size_t>(ctx.end - ctx.cur));
    LaterPart later;
    if constexpr (!Ctx::tracking) {
      if (module.laterPartFrom > ctx.offset()) {
        later.start(module.laterPartFrom,
                    [&text = module.text()](std::size_t from, const std::atomic<bool>& stop) {
                      return readLaterPart(text, from, stop);
                    });
      }
    }
    auto element = modElt.parse(ctx);
    const bool consumed = element.consumed();
    while (element.ok() && !element.value) {
      if constexpr (!Ctx::tracking) {
        if (auto joined = joinLaterPart(ctx, later)) return std::move(*joined);
      }
      const std::size_t elementStart = ctx.offset();
      element = modElt.parse(ctx);
      if constexpr (!Ctx::tracking) {
        if (!element.ok()) module.failedElement = {elementStart, &retrack};
      }
    }
    if (!element.ok()) return ParseReply<ElementLists>::failure(consumed || element.consumed());
    return ParseReply<ElementLists>::success(
        consumed || element.consumed(), std::move(module.lists));
  }

  // Once reading has come as far as the later part's offset: what the later part gave,
  // if reading reached that very offset after a whole element; otherwise nothing, and the
  // later part is given up.
  template <class Ctx>
  static std::optional<ParseReply<ElementLists>> joinLaterPart(Ctx& ctx, LaterPart& later) {
    if (!later.started() || ctx.offset() < later.from()) return std::nullopt;
    if (ctx.offset() != later.from()) {
      later.giveUp();
      return std::nullopt;
    }
    LaterPartResult result = later.take();
    ModuleBuilder& module = *ctx.user;
    if (!result.complete) {
      module.failedElement = result.failed;
      return ParseReply<ElementLists>::failure(true);
    }
    module.absorb(std::move(result.module));
    ctx.cur = ctx.begin + result.end;
    return ParseReply<ElementLists>::success(true, std::move(module.lists));
  }

  // Room for as many declarations as `bytes` of text could hold, so the lists never move
  // their elements as they grow; pages that stay unused cost address space only.
  static void reserveLists(ElementLists& lists, std::size_t bytes) {
    reserveOnLargePages(lists.equations, bytes / 16);
    reserveOnLargePages(lists.operators, bytes / 32);
    reserveOnLargePages(lists.variables, bytes / 64);
    reserveOnLargePages(lists.sorts, bytes / 64);
  }

  // The elements from `from` up to the end keyword, into a builder of their own. Gives up
  // between elements once `stop` is set.
  static LaterPartResult readLaterPart(const SourceText& text, std::size_t from,
                                       const std::atomic<bool>& stop) {
    auto module = std::make_unique<ModuleBuilder>(text, true, from);
    reserveLists(module->lists, text.bytes.size() - from);
    Context<false, ModuleBuilder> ctx(text.bytes, module.get());
    ctx.cur += from;
    for (;;) {
      if (stop.load(std::memory_order_relaxed)) return {};
      const std::size_t elementStart = ctx.offset();
      auto element = modElt.parse(ctx);
      if (!element.ok()) return {false, 0, nullptr, {elementStart, &retrack}};
      if (element.value) return {true, ctx.offset(), std::move(module), {}};
    }
  }

  static TrackedFailure retrack(const SourceText& text, std::size_t offset) {
    ModuleBuilder builder(text, false);
    Context<true, ModuleBuilder> ctx(text.bytes, &builder);
    ctx.cur += offset;
    (void)modElt.parse(ctx);
    return std::move(ctx.failure);
  }
};

/// A module header, its elements and the layout after its end keyword.
template <class Body>
constexpr auto moduleRule(std::string_view keyword, std::string_view open, Body body) {
  return skipSpaces >> matchString(keyword) >> spaces1
         >> andThen(keep(modID, spaces1 >> matchString(open) >> skipSpaces),
                    [body](std::string_view name) {
                      return map(keep(body, skipSpaces), [name](ElementLists&& lists) {
                        return std::pair<std::string_view, ElementLists>(name, std::move(lists));
                      });
                    });
}

inline constexpr auto objectOBJ = moduleRule("obj", "is", Rest<modEltOBJ>{});
inline constexpr auto objectCafeOBJ = moduleRule("mod!", "{", Rest<modEltCOBJ>{});

/// One module in either language; the layout before it does not decide between them.
/// Gives the module name and its lists; the reader joins them with the term store.
inline constexpr auto object = skipSpaces >> (objectOBJ | objectCafeOBJ);

}  // namespace objcafe::reader
