// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>
#include <vector>

#include "engine/run_reader.hpp"
#include "objcafe/engine/failure.hpp"

namespace objcafe::engine {
namespace {

// Turns the tokens tracked during a failed run into messages, and those messages into the text
// shown to a user. makeFailure settles the position first, then passes each token through
// toMessage and keeps the order. renderFailure works on the finished ParseFailure alone, so it
// needs neither the tokens nor the input text.
FailureMessage toMessage(const MessageToken& token) {
  using K = MessageToken::Kind;
  const std::string byte(1, static_cast<char>(token.byte));
  switch (token.kind) {
    case K::UnexpectedChar:
      return {FailureMessage::Kind::Unexpected, quoteChar(token.byte), byte};
    case K::UnexpectedEnd:
      // Empty text stands for the end of input, which renderFailure spells out; a quoted character
      // is never empty, so the two can't be confused.
      return {FailureMessage::Kind::Unexpected, ""};
    case K::ExpectedLabel:
      return {FailureMessage::Kind::Expected, std::string(token.text)};
    case K::ExpectedChar:
      return {
          FailureMessage::Kind::Expected, quoteChar(token.byte), byte, std::string(token.keywords)};
    case K::ExpectedString:
      break;
  }
  return {FailureMessage::Kind::Expected, quoteText(token.text), std::string(token.text),
          std::string(token.keywords)};
}

}  // namespace

ParseFailure makeFailure(const TrackedFailure& failure, std::string sourceName,
                         std::string_view text) {
  // The offset counts bytes from the start of `text`, so this must be the same text the rule ran
  // over.
  return makeFailure(failure, positionAt(std::move(sourceName), text, failure.offset));
}

ParseFailure makeFailure(const TrackedFailure& failure, TextPosition position) {
  ParseFailure result{std::move(position), {}};
  result.messages.reserve(failure.messages.size());
  for (const MessageToken& token : failure.messages) result.messages.push_back(toMessage(token));
  return result;
}

std::string renderPosition(const TextPosition& position) {
  std::string place = "(line " + std::to_string(position.line) + ", column "
                      + std::to_string(position.column) + ")";
  if (position.sourceName.empty()) return place;
  return "\"" + position.sourceName + "\" " + place;
}

std::string renderFailure(const ParseFailure& failure) {
  std::string out = renderPosition(failure.position) + ":";
  if (failure.messages.empty()) return out + "unknown parse error";

  // Only the first unexpected message is shown, so the order of the tokens decides which one.
  const auto firstUnexpected = std::find_if(
      failure.messages.begin(), failure.messages.end(),
      [](const FailureMessage& m) { return m.kind == FailureMessage::Kind::Unexpected; });
  if (firstUnexpected != failure.messages.end()) {
    out += "\nunexpected ";
    out += firstUnexpected->text.empty() ? "end of input" : firstUnexpected->text;
  }

  // Pointers into failure.messages avoid copying the texts; they hold because `failure` isn't
  // changed here. Repeated texts are dropped and the first occurrence keeps its place.
  std::vector<const std::string*> expected;
  for (const FailureMessage& m : failure.messages) {
    if (m.kind != FailureMessage::Kind::Expected || m.text.empty()) continue;
    if (std::none_of(expected.begin(), expected.end(),
                     [&](const std::string* seen) { return *seen == m.text; })) {
      expected.push_back(&m.text);
    }
  }
  if (!expected.empty()) {
    out += "\nexpecting ";
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Three entries read "a, b or c", two read "a or b".
      if (i > 0) out += i + 1 == expected.size() ? " or " : ", ";
      out += *expected[i];
    }
  }
  return out;
}

}  // namespace objcafe::engine
