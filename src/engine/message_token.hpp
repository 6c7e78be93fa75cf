// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace objcafe::engine {

/// A failure message kept as a cheap token: a static label or literal, or one input byte.
/// It becomes text only when a failure is reported.
struct MessageToken {
  enum class Kind : std::uint8_t {
    UnexpectedChar,  // `byte` did not fit
    UnexpectedEnd,   // the input had ended
    ExpectedLabel,   // `text` is the label of a character rule, shown as it is
    ExpectedChar,    // the literal `byte`, shown quoted
    ExpectedString,  // the literal `text`, shown quoted
  };

  Kind kind{};
  unsigned char byte = 0;
  std::string_view text{};  // static storage: rules are built from literals
  /// An expected literal's keywords, as FailureMessage::keywords; static storage.
  std::string_view keywords{};

  bool isExpected() const { return kind >= Kind::ExpectedLabel; }

  static constexpr MessageToken unexpectedAt(const unsigned char* cur, const unsigned char* end) {
    return cur == end ? MessageToken{Kind::UnexpectedEnd}
                      : MessageToken{Kind::UnexpectedChar, *cur};
  }
  static constexpr MessageToken expectedLabel(std::string_view label) {
    return {Kind::ExpectedLabel, 0, label};
  }
  static constexpr MessageToken expectedChar(unsigned char c, std::string_view keywords = {}) {
    return {Kind::ExpectedChar, c, {}, keywords};
  }
  static constexpr MessageToken expectedString(std::string_view s, std::string_view keywords = {}) {
    return {Kind::ExpectedString, 0, s, keywords};
  }
};

/// The failure (or pending failure) of the latest reply, while failures are tracked:
/// the offset where it happened and its messages in merge order.
struct TrackedFailure {
  std::size_t offset = 0;
  std::vector<MessageToken> messages;

  /// Merging keeps the position of the first failure and appends the messages of the second.
  void mergeAfter(const TrackedFailure& first) {
    offset = first.offset;
    messages.insert(messages.begin(), first.messages.begin(), first.messages.end());
  }
};

}  // namespace objcafe::engine
