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
  friend bool operator==(const Warning&, const Warning&) = default;
};

}  // namespace objcafe
