// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace objcafe {

/// The bytes of a module and what keeps them valid, such as a string or a buffer of its own.
/// Models read from it refer to these bytes instead of copying names, and share `owner`.
struct SourceText {
  /// Keeps `bytes` valid for as long as anyone holds it.
  std::shared_ptr<const void> owner;
  std::string_view bytes;

  /// Takes ownership of `text`.
  static SourceText fromString(std::string text) {
    auto owned = std::make_shared<const std::string>(std::move(text));
    const std::string_view bytes = *owned;
    return SourceText{std::move(owned), bytes};
  }
};

}  // namespace objcafe
