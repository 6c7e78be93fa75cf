// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace objcafe::testing {

inline std::string show(char c) {
  return std::string(1, c);
}
inline std::string show(std::string_view s) {
  return std::string(s);
}
inline std::string show(std::int32_t n) {
  return std::to_string(n);
}
inline std::string show(engine::Unit) {
  return "()";
}
template <class T>
std::string show(const std::vector<T>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? " " : "") + show(values[i]);
  return out + "]";
}

/// Runs `rule` over `input` with source name "t" and describes the outcome in one string:
/// "ok <value> | <unread input>" or the rendered failure.
template <class Rule>
std::string runRule(const Rule& rule, std::string_view input, std::string sourceName = "t") {
  engine::Context<false> fast(input);
  auto reply = rule.parse(fast);
  if (reply.ok()) {
    return "ok " + show(reply.value) + " | " + std::string(input.substr(fast.offset()));
  }
  auto result = engine::runReader(rule, std::move(sourceName), input);
  return engine::renderFailure(std::get<engine::ParseFailure>(result));
}

}  // namespace objcafe::testing
