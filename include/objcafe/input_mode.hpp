// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace objcafe {

/// What a translation reads.
enum class InputMode : std::uint8_t {
  /// One module of the strict subset (objcafe/reader.hpp), in OBJ or CafeOBJ, written as
  /// strCafeOBJ and strOBJ write its model.
  Strict,
  /// OBJ as people write it (objcafe/script.hpp): any number of modules, theories, views and
  /// commands, with comments, mixfix operators and attributes; its CafeOBJ follows the text
  /// line by line. A module written in CafeOBJ is read as in Strict.
  Full,
};

}  // namespace objcafe
