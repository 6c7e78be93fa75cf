// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace objcafe {

/// A name as a piece of the text that holds it: its offset and length in eight bytes, so that
/// a model refers to the module text instead of copying or interning its names.
class NameRef {
 public:
  static constexpr std::uint64_t kMaxOffset = (std::uint64_t{1} << 36) - 1;
  static constexpr std::uint64_t kMaxLength = (std::uint64_t{1} << 28) - 1;

  NameRef() = default;
  NameRef(std::uint64_t offset, std::uint64_t length) {
    if (offset > kMaxOffset) throw std::length_error("module text too long");
    if (length > kMaxLength) throw std::length_error("name too long");
    const std::uint64_t packed = offset | length << 36;
    low_ = static_cast<std::uint32_t>(packed);
    high_ = static_cast<std::uint32_t>(packed >> 32);
  }

  std::uint64_t offset() const { return packed() & kMaxOffset; }
  std::size_t length() const { return static_cast<std::size_t>(packed() >> 36); }
  std::string_view in(std::string_view text) const { return text.substr(offset(), length()); }
  /// The first `length` characters of the name.
  NameRef prefix(std::size_t length) const { return {offset(), length}; }

 private:
  std::uint64_t packed() const { return std::uint64_t{high_} << 32 | low_; }

  // Two halves rather than one 64-bit word, so that a record holding a NameRef and four
  // more bytes takes twelve.
  std::uint32_t low_ = 0;
  std::uint32_t high_ = 0;
};

}  // namespace objcafe
