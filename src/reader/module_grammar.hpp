#pragma once

#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "objcafe/model.hpp"
#include "reader/cafeobj_grammar.hpp"
#include "reader/obj_grammar.hpp"

namespace objcafe::reader {

/// One module element: the module's end keyword, an equation, or another declaration.
struct EndOfModule {};
using Element = std::variant<EndOfModule, EquationList::Roots, OpD, ElementLists>;

inline constexpr auto endOfModule = [](std::string_view) { return Element{EndOfModule{}}; };
inline constexpr auto equation = [](EquationList::Roots roots) { return Element{roots}; };
inline constexpr auto operatorElement = [](OpD&& op) { return Element{std::move(op)}; };
inline constexpr auto declaration = [](ElementLists&& lists) { return Element{std::move(lists)}; };

/// The "e" is read once for both "endo" and "eq".
inline constexpr auto modEltOBJ =
    skipSpaces
    >> ((matchChar('e') >> (map(matchString("ndo"), endOfModule) | map(eqDeclRoots, equation)))
        | map(sortsDecl, declaration) | map(opDeclOperator, operatorElement)
        | map(varDecl, declaration));

inline constexpr auto modEltCOBJ =
    skipSpaces >> (map(matchString("}"), endOfModule) | map(sortsDeclCOBJ, declaration)
                   | map(opDeclCOBJOperator, operatorElement) | map(varDecl, declaration)
                   | map(eqDeclCOBJRoots, equation));

/// The declarations up to and including the module's end keyword, joined list by list in
/// text order. A loop rather than one nested call per declaration, so modules of millions
/// of declarations read in constant stack. Every declaration ends with a consumed "." or
/// "]", so the failure of the element after it needs no merging with what came before.
template <const auto& modElt>
struct Rest {
  using value_type = ElementLists;

  template <class Ctx>
  ParseReply<ElementLists> parse(Ctx& ctx) const {
    ElementLists lists;
    // Room for as many declarations as the text could hold, so the lists never move their
    // elements as they grow; pages that stay unused cost address space only.
    const auto left = static_cast<std::size_t>(ctx.end - ctx.cur);
    reserveForText(lists.equations, left / 16);
    reserveForText(lists.operators, left / 32);
    reserveForText(lists.variables, left / 64);
    reserveForText(lists.sorts, left / 64);
    auto element = modElt.parse(ctx);
    const bool consumed = element.consumed();
    while (element.ok()) {
      if (auto* roots = std::get_if<EquationList::Roots>(&element.value)) {
        lists.equations.push_back(*roots);
      } else if (auto* op = std::get_if<OpD>(&element.value)) {
        lists.operators.push_back(std::move(*op));
      } else if (auto* declared = std::get_if<ElementLists>(&element.value)) {
        lists.append(std::move(*declared));
      } else {
        break;
      }
      const std::size_t elementStart = ctx.offset();
      element = modElt.parse(ctx);
      if constexpr (!Ctx::tracking) {
        if (!element.ok()) ctx.user->failedElement = {elementStart, &retrack};
      }
    }
    if (!element.ok()) return ParseReply<ElementLists>::failure(consumed || element.consumed());
    return ParseReply<ElementLists>::success(consumed || element.consumed(), std::move(lists));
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
