// SPDX-License-Identifier: MIT
// Translates a module held in memory and prints its CafeOBJ text, or the parse failure;
// warnings go to standard error.

#include <iostream>
#include <sstream>

#include "objcafe/translate_stream.hpp"

int main() {
  std::istringstream module(
      "obj PEANO is\n"
      "  sorts Nat .\n"
      "  op 0 : -> Nat .\n"
      "  op s : Nat -> Nat .\n"
      "  op add : Nat Nat -> Nat .\n"
      "  var N : Nat .\n"
      "  eq add(N,0) = N .\n"
      "  eq add(N,s(M:Nat)) = s(add(N,M)) .\n"
      "endo\n");
  const objcafe::Translation translation = objcafe::translate(module, std::cout, "nat.obj");
  for (const objcafe::Warning& warning : translation.warnings) {
    std::cerr << objcafe::engine::renderPosition(warning.position) << ": " << warning.message
              << '\n';
  }
  if (translation.failure) {
    std::cerr << objcafe::engine::renderFailure(*translation.failure) << '\n';
    return 1;
  }
}
