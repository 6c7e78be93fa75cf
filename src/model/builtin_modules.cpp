// SPDX-License-Identifier: MIT
#include "model/builtin_modules.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace objcafe::model {
namespace {

// The names that the CafeOBJ interpreter 1.6.0 (Debian package cafeobj) refuses to have
// redefined, either as "Module NAME is protected!" or as "You can not redefine system module
// NAME". Found by loading, in a fresh interpreter, a module of every upper-case name that its
// image, prelude and library files mention, in several orders, and keeping the refused ones.
// Sorted, for the binary search.
constexpr std::array<std::string_view, 30> kBuiltinModules = {
    "2TUPLE",
    "3TUPLE",
    "4TUPLE",
    "BASE-BOOL",
    "BOOL",
    "CHAOS",
    "CHAR-VALUE",
    "CHARACTER",
    "EQL",
    "FLOAT",
    "FLOAT-VALUE",
    "FOPL-CLAUSE",
    "FOPLE-SENTENCE",
    "ID",
    "INT",
    "INT-VALUE",
    "MFOPL",
    "NAT",
    "NAT-VALUE",
    "NZNAT",
    "NZNAT-VALUE",
    "QID",
    "RAT",
    "RAT-VALUE",
    "RWL",
    "STRING",
    "STRING-VALUE",
    "TRIV",
    "TRUTH",
    "TRUTH-VALUE"};

}  // namespace

bool isBuiltinModule(std::string_view name) {
  return std::binary_search(kBuiltinModules.begin(), kBuiltinModules.end(), name);
}

}  // namespace objcafe::model
