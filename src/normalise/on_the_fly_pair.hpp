// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "objcafe/model.hpp"

namespace objcafe::normalise {

/// The variable a leaf written name:Sort declares; `colon` is the offset of its first ':'.
inline VariablePair onTheFlyPair(std::string_view name, std::size_t colon) {
  return VariablePair{std::string(name.substr(0, colon)), std::string(name.substr(colon + 1))};
}

}  // namespace objcafe::normalise
