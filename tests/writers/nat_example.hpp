// SPDX-License-Identifier: MIT
#pragma once

#include "objcafe/model.hpp"

namespace objcafe::testing {

/// The resolved NAT module both writers are shown with: mixfix names, strategies, variables
/// of two sorts interleaved.
inline OBJProgram natExample() {
  const Term n = Var("N");
  const Term m = Var("M");
  return Obj(
      "NAT", {"Nat", "Bool"},
      {Op("0", false, {"Nat"}, {}), Op("s_", false, {"Nat", "Nat"}, {1, 0}),
       Op("_+_", false, {"Nat", "Nat", "Nat"}, {1, 2, 0})},
      {{"N", "Nat"}, {"B", "Bool"}, {"M", "Nat"}},
      std::vector<EqD>{Eq(Call("_+_", {n, Call("0")}), n),
                       Eq(Call("_+_", {n, Call("s_", {m})}), Call("s_", {Call("_+_", {n, m})}))});
}

}  // namespace objcafe::testing
