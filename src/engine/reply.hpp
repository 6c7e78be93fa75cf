// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <utility>

namespace objcafe::engine {

/// The value of rules that produce nothing worth keeping.
struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

/// The outcome of running a rule: consumed or empty, success or failure, and on success
/// the value. The new state and the (pending) failure live in the context the rule ran in.
template <class T>
struct ParseReply {
  /// Bit 0 says consumed, bit 1 success: every question on a reply is a test of one bit.
  enum class Status : std::uint8_t {
    EmptyFailure = 0,
    ConsumedFailure = 1,
    EmptySuccess = 2,
    ConsumedSuccess = 3
  };

  Status status = Status::EmptyFailure;
  T value{};

  static ParseReply success(bool consumed, T v) {
    return {static_cast<Status>(kSuccess | consumedBit(consumed)), std::move(v)};
  }
  static ParseReply failure(bool consumed) {
    return {static_cast<Status>(consumedBit(consumed)), T{}};
  }

  bool ok() const { return (bits() & kSuccess) != 0; }
  bool consumed() const { return (bits() & kConsumed) != 0; }
  void markConsumed(bool consumed) { status = static_cast<Status>(bits() | consumedBit(consumed)); }

 private:
  static constexpr std::uint8_t kConsumed = 1;
  static constexpr std::uint8_t kSuccess = 2;
  static constexpr std::uint8_t consumedBit(bool consumed) { return consumed ? kConsumed : 0; }
  std::uint8_t bits() const { return static_cast<std::uint8_t>(status); }
};

}  // namespace objcafe::engine
