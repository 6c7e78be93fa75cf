// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "objcafe/engine/failure.hpp"

namespace objcafe {

/// Something in a module that parses but that the CafeOBJ interpreter will refuse or misread
/// once translated: where its cause lies in the input, and why.
struct Warning {
  engine::TextPosition position;
  std::string message;
  /// The input's bytes that a report shows around the position: its line within
  /// excerptRange, with the line end before it, kept as the input was read so that a report
  /// never reads it again; `sourceOffset` is where they start in the input.
  std::string source = {};
  std::uint64_t sourceOffset = 0;
  friend bool operator==(const Warning&, const Warning&) = default;
};

}  // namespace objcafe
