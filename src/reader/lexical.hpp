// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/engine.hpp"

namespace objcafe::reader {

using namespace objcafe::engine;

struct IsLineEnd {
  constexpr bool operator()(unsigned char c) const { return c == '\r' || c == '\n'; }
};

/// Zero or more white-space characters, line ends tried first. Used around terms.
inline constexpr auto spacesN = skipZeroOrMore(matchIf(IsLineEnd{}) | spaceChar);

/// One or more white-space characters.
inline constexpr auto spaces1 = skipOneOrMore(spaceChar);

/// One character by `first`, then as many as `tail` accepts; the text read.
/// After its first character an identifier never fails.
template <class First, class Tail>
constexpr auto identifier(First first, Tail tail) {
  return captured(first >> skipZeroOrMore(tail));
}

struct IsSortMark {
  constexpr bool operator()(unsigned char c) const { return c == '_' || c == '-' || c == '\''; }
};
struct IsOpMark {
  constexpr bool operator()(unsigned char c) const {
    return c == '_' || c == '\'' || c == ':' || c == '-' || c == '+';
  }
};

/// The characters after the first of a sort or variable name, and of an operator name.
inline constexpr auto sortTailChar = alnumChar | matchIf(IsSortMark{});
inline constexpr auto opTailChar = alnumChar | matchIf(IsOpMark{});

inline constexpr auto upperName = identifier(upperChar, sortTailChar);
inline constexpr auto modID = upperName;
inline constexpr auto sortID = upperName;
inline constexpr auto varID = upperName;
/// Operator names may hold ":" after their first character, so «X:Nat» is one name.
inline constexpr auto opID = identifier(alnumChar, opTailChar);

/// Whether `c` is layout, or may continue an operator name: for code that looks again at
/// text these rules read.
constexpr bool isLayout(unsigned char c) {
  return acceptsOne(spaceChar, c);
}
constexpr bool isOpTail(unsigned char c) {
  return acceptsOne(opTailChar, c);
}

/// The value 0 to 9 of a decimal digit.
constexpr int digitToInt2(char digit) {
  return digit - '0';
}

/// Folds digit values into `accumulator`, left to right, in 32-bit wrap-around arithmetic.
template <class DigitValues>
constexpr std::int32_t str2int(std::int32_t accumulator, const DigitValues& digitValues) {
  auto acc = static_cast<std::uint32_t>(accumulator);
  for (int d : digitValues) acc = acc * 10u + static_cast<std::uint32_t>(d);
  return static_cast<std::int32_t>(acc);
}

struct DigitsToInt {
  constexpr std::int32_t operator()(std::string_view digits) const {
    std::int32_t accumulator = 0;
    for (char c : digits) accumulator = str2int(accumulator, std::array{digitToInt2(c)});
    return accumulator;
  }
};

struct Negate {
  constexpr std::int32_t operator()(std::int32_t value) const {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
  }
};

/// Decimal digits, without sign; wraps around modulo 2^32.
inline constexpr auto natural = map(captured(skipOneOrMore(digitChar)), DigitsToInt{});

/// Digits with an optional sign and no layout between sign and digits.
inline constexpr auto integer =
    natural | (matchChar('+') >> natural) | (matchChar('-') >> map(natural, Negate{}));

}  // namespace objcafe::reader
