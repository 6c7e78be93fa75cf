// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace objcafe::translation {

/// Where the colon of a name declared on the fly, name:Sort, stands; npos in any other
/// name. Term names are a few bytes long: a loop over them costs less than a call.
constexpr std::size_t colonIn(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':') return i;
  }
  return std::string_view::npos;
}

}  // namespace objcafe::translation
