// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace objcafe::engine {

/// A point in the input: source name, line and column, both counted from 1, and the byte
/// offset from the start of the input, by which a report finds the text around it.
struct TextPosition {
  std::string sourceName;
  std::int64_t line = 1;
  std::int64_t column = 1;
  std::uint64_t offset = 0;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

/// One message of a failure. Unexpected messages come before expected ones when rendered.
struct FailureMessage {
  enum class Kind : std::uint8_t { Unexpected, Expected };
  Kind kind;
  /// Unexpected: the quoted input character, or empty at the end of the input.
  /// Expected: the quoted literal or the label of a character rule.
  std::string text;
  /// The characters `text` quotes, as they are: the input character, or the literal.
  /// Empty for a label and for the end of the input.
  std::string literal = {};
  /// The keywords a literal is part of, blank-separated, when the grammar reads them a few
  /// letters at a time (the "ndo" of "endo", read after an "e" shared with "eq"); else empty.
  std::string keywords = {};
  friend bool operator==(const FailureMessage&, const FailureMessage&) = default;
};

/// Why a rule did not match: where, and the messages in the order they were merged.
struct ParseFailure {
  TextPosition position;
  std::vector<FailureMessage> messages;
  friend bool operator==(const ParseFailure&, const ParseFailure&) = default;
};

/// «"name" (line L, column K)», or «(line L, column K)» for an empty source name.
std::string renderPosition(const TextPosition& position);
/// The position, ":", then the unexpected line and the expected line, each after a line feed.
std::string renderFailure(const ParseFailure& failure);

}  // namespace objcafe::engine
