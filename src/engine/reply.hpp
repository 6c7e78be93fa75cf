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
  enum class Status : std::uint8_t { EmptyFailure, ConsumedFailure, EmptySuccess, ConsumedSuccess };

  Status status = Status::EmptyFailure;
  T value{};

  static ParseReply success(bool consumed, T v) {
    return {consumed ? Status::ConsumedSuccess : Status::EmptySuccess, std::move(v)};
  }
  static ParseReply failure(bool consumed) {
    return {consumed ? Status::ConsumedFailure : Status::EmptyFailure, T{}};
  }

  bool ok() const { return status >= Status::EmptySuccess; }
  bool consumed() const {
    return status == Status::ConsumedFailure || status == Status::ConsumedSuccess;
  }
  void markConsumed(bool consumed) {
    if (consumed) status = ok() ? Status::ConsumedSuccess : Status::ConsumedFailure;
  }
};

}  // namespace objcafe::engine
