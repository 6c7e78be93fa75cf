// SPDX-License-Identifier: MIT
// Reads a module held in memory and prints its CafeOBJ translation, or the parse failure.

#include <iostream>
#include <string_view>
#include <variant>

#include "objcafe/reader.hpp"
#include "objcafe/writers.hpp"

constexpr std::string_view natModule =
    "obj NAT is\n"
    "  sorts Nat .\n"
    "  op 0 : -> Nat .\n"
    "  op s : Nat -> Nat .\n"
    "  op add : Nat Nat -> Nat .\n"
    "  var N : Nat .\n"
    "  eq add(N,0) = N .\n"
    "  eq add(N,s(M:Nat)) = s(add(N,M)) .\n"
    "endo\n";

int main() {
  const auto result = objcafe::readModule("nat.obj", natModule);
  if (const auto* failure = std::get_if<objcafe::ParseFailure>(&result)) {
    std::cerr << objcafe::engine::renderFailure(*failure) << '\n';
    return 1;
  }
  std::cout << objcafe::strCafeOBJ(std::get<objcafe::OBJProgram>(result));
}
