// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "engine/context.hpp"
#include "engine/message_token.hpp"
#include "objcafe/engine/failure.hpp"

namespace objcafe::engine {

/// The position of byte `offset` of `text`: a line feed or a carriage return starts a new
/// line (so CR LF counts two), a tab moves to the next column of the form 8k+1.
TextPosition positionAt(std::string sourceName, std::string_view text, std::size_t offset);
/// Moves `position` over `text` by the same rules.
void advancePosition(TextPosition& position, std::string_view text);

/// The quoted form of one character or of a text, as failure messages show them.
std::string quoteChar(unsigned char c);
std::string quoteText(std::string_view text);

/// Turns tracked tokens into the failure a user sees.
ParseFailure makeFailure(const TrackedFailure& failure, std::string sourceName,
                         std::string_view text);
/// As above, for a failure whose position is known.
ParseFailure makeFailure(const TrackedFailure& failure, TextPosition position);

/// Runs `rule` over `text` from its start. Text left unread after a success is ignored.
/// A failed run is repeated with failure tracking to learn the exact failure.
template <class Rule, class User = Unit>
std::variant<typename Rule::value_type, ParseFailure> runReader(
    const Rule& rule, std::string sourceName, std::string_view text, User* user = nullptr) {
  Context<false, User> fast(text, user);
  auto reply = rule.parse(fast);
  if (reply.ok()) return std::move(reply.value);
  Context<true, User> tracked(text, user);
  (void)rule.parse(tracked);
  return makeFailure(tracked.failure, std::move(sourceName), text);
}

}  // namespace objcafe::engine
