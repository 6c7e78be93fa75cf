// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "reader/obj_grammar.hpp"

namespace objcafe::reader {

/// «[S1,...,Sn]»: commas with no blank beside them.
inline constexpr auto sortsDeclCOBJNames = matchChar('[') >> skipSpaces
                                           >> keep(sepByOne(sortID, matchChar(',')),
                                                   skipSpaces >> matchChar(']'));
inline constexpr auto sortsDeclCOBJ = map(sortsDeclCOBJNames, sortLists);

/// «{constr strat: (i1 ... ik)} .» or just «.».
inline constexpr auto attributeAndDot =
    (matchChar('{') >> skipSpaces >> matchString("constr strat:") >> spaces1 >> matchChar('(')
     >> keep(strategyNumbers,
             matchChar(')') >> skipSpaces >> matchChar('}') >> spaces1 >> matchChar('.')))
    | (matchChar('.') >> succeedWith(Strategy{}));

inline constexpr auto opDeclCOBJOperator = operatorDecl(attributeAndDot);
inline constexpr auto opDeclCOBJ = map(opDeclCOBJOperator, operatorLists);

inline constexpr auto eqDeclCOBJRoots = matchString("eq") >> spaces1 >> equationRoots;
inline constexpr auto eqDeclCOBJ = map(eqDeclCOBJRoots, equationLists);

}  // namespace objcafe::reader
