// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "engine/message_token.hpp"
#include "engine/reply.hpp"

namespace objcafe::engine {

/// The state rules run on: the input, the read position in it, and user data for rules
/// that build results outside their values.
///
/// With `Tracking` false the context keeps no failure information at all, so the success
/// path costs nothing for it; a failed run is repeated with `Tracking` true to learn the
/// exact failure. Rules are deterministic, so both runs take the same path.
template <bool Tracking, class User = Unit>
class Context {
 public:
  static constexpr bool tracking = Tracking;

  Context(std::string_view input, User* user = nullptr)
      : begin(reinterpret_cast<const unsigned char*>(input.data())),
        cur(begin),
        end(begin + input.size()),
        user(user) {}

  const unsigned char* begin;
  const unsigned char* cur;
  const unsigned char* end;
  User* user;
  TrackedFailure failure;  // used only when tracking
  /// Set whenever a rule looked for a character at `end`. A read that failed without it
  /// would fail the same way on any longer input; one that failed with it might not, when
  /// the input is only the first part of a longer text.
  bool endSeen = false;

  std::size_t offset() const { return static_cast<std::size_t>(cur - begin); }
  bool atEnd() const { return cur == end; }
  /// Whether `at` is the end of the input, noting that a rule looked there.
  bool endAt(const unsigned char* at) {
    if (at != end) return false;
    endSeen = true;
    return true;
  }

  void fail(std::size_t at, std::initializer_list<MessageToken> messages) {
    if constexpr (Tracking) {
      failure.offset = at;
      failure.messages.assign(messages);
    }
  }
  void clearFailure() {
    if constexpr (Tracking) {
      failure.offset = offset();
      failure.messages.clear();
    }
  }
};

/// What a tracking context must remember across a nested run to merge failures later.
template <class Ctx>
struct FailureSnapshot {
  explicit FailureSnapshot(const Ctx&) {}
  void mergeInto(Ctx&) const {}
};

template <class User>
struct FailureSnapshot<Context<true, User>> {
  explicit FailureSnapshot(const Context<true, User>& ctx) : saved(ctx.failure) {}
  void mergeInto(Context<true, User>& ctx) const { ctx.failure.mergeAfter(saved); }
  TrackedFailure saved;
};

}  // namespace objcafe::engine
