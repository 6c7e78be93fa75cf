// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "objcafe/engine/failure.hpp"

namespace objcafe {

/// Something in a module that parses but that the CafeOBJ interpreter will refuse or misread
/// once translated: where its cause lies in the input, and why.
struct Warning {
  engine::TextPosition position;
  std::string message;
  /// The input's bytes that a report shows around the position (excerptRange), from the
  /// range's start, kept as the input was read so that a report never reads it again.
  std::string source = {};
  friend bool operator==(const Warning&, const Warning&) = default;
};

}  // namespace objcafe
