// SPDX-License-Identifier: MIT
#pragma once

#include "reader/obj_grammar.hpp"

namespace objcafe::reader {

/// «[S1,...,Sn]»: commas with no blank beside them.
inline constexpr auto sortsDeclCOBJNames = matchChar('[') >> skipSpaces
                                           >> keep(sepByOneIn(sortID, matchChar(','), sortList),
                                                   skipSpaces >> matchChar(']'));

/// «{constr strat: (i1 ... ik)} .» or just «.».
inline constexpr auto attributeAndDot =
    (matchChar('{') >> skipSpaces >> matchString("constr strat:") >> spaces1 >> matchChar('(')
     >> keep(strategyNumbers,
             matchChar(')') >> skipSpaces >> matchChar('}') >> spaces1 >> matchChar('.')))
    | (matchChar('.') >> succeedWith(Names{}));

inline constexpr auto opDeclCOBJOperator = operatorDecl(attributeAndDot);

inline constexpr auto eqDeclCOBJSides = matchString("eq") >> spaces1 >> equationSides;

// The declarations as module elements.
inline constexpr auto sortsDeclCOBJ = declaration(sortsDeclCOBJNames, tellSorts);
inline constexpr auto opDeclCOBJ = declaration(opDeclCOBJOperator, tellOperator);
inline constexpr auto eqDeclCOBJ = map(eqDeclCOBJSides, notTheEnd);

}  // namespace objcafe::reader
