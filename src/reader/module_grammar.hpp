// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "reader/cafeobj_grammar.hpp"
#include "reader/obj_grammar.hpp"

namespace objcafe::reader {

/// The "e" is read once for both "endo" and "eq".
inline constexpr auto modEltOBJ =
    skipSpaces
    >> ((matchCharOf('e', "endo eq") >> (map(matchRestOf("endo", 1), endOfModule) | eqDecl))
        | sortsDecl | opDecl | varDecl);

inline constexpr auto modEltCOBJ = skipSpaces >> (map(matchString("}"), endOfModule) | sortsDeclCOBJ
                                                  | opDeclCOBJ | varDecl | eqDeclCOBJ);

/// Which language a module is written in, decided by its header.
enum class Syntax : std::uint8_t { OBJ, CafeOBJ };

/// How a module begins: its language, and whether its first element was already its end.
struct ModuleStart {
  Syntax syntax = Syntax::OBJ;
  bool ended = false;
};

/// A module header and the first element after it. The first element is read with the
/// header because a failure at its start merges with what the header left pending; every
/// later element follows a consumed final character and stands alone.
template <class FirstElement>
constexpr auto moduleStartRule(std::string_view keyword, std::string_view open, FirstElement first,
                               Syntax syntax) {
  return map(skipSpaces >> matchString(keyword) >> spaces1 >> deliver(modID, tellModuleName)
                 >> spaces1 >> matchString(open) >> skipSpaces >> first,
             [syntax](bool ended) {
               return ModuleStart{syntax, ended};
             });
}

inline constexpr auto startOBJ = moduleStartRule("obj", "is", modEltOBJ, Syntax::OBJ);
inline constexpr auto startCafeOBJ = moduleStartRule("mod!", "{", modEltCOBJ, Syntax::CafeOBJ);

/// The start of one module in either language; the layout before it does not decide
/// between them. The rest of the module is its elements, one after another, up to the one
/// that is the end keyword; the layout after that and whatever follows is never read.
inline constexpr auto moduleStart = skipSpaces >> (startOBJ | startCafeOBJ);

}  // namespace objcafe::reader
