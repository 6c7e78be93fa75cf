// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace objcafe::engine {

/// Latin-1 character classes over 8-bit input.
namespace char_class {

// Class bits of a table entry.
constexpr std::uint8_t kSpace = 1;
constexpr std::uint8_t kUpper = 2;
constexpr std::uint8_t kLower = 4;
constexpr std::uint8_t kDigit = 8;

/// The class bits of every byte: white space is tab, line feed, vertical tab, form feed,
/// carriage return, space and no-break space (160).
constexpr std::array<std::uint8_t, 256> makeTable() {
  std::array<std::uint8_t, 256> table{};
  for (int c : {9, 10, 11, 12, 13, 32, 160}) table[c] |= kSpace;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] |= kUpper;
  for (int c = 192; c <= 222; ++c) table[c] |= kUpper;
  table[215] &= ~kUpper;  // multiplication sign
  for (int c = 'a'; c <= 'z'; ++c) table[c] |= kLower;
  for (int c = 223; c <= 255; ++c) table[c] |= kLower;
  table[247] &= ~kLower;  // division sign
  for (int c = '0'; c <= '9'; ++c) table[c] |= kDigit;
  return table;
}

inline constexpr std::array<std::uint8_t, 256> kTable = makeTable();

// Class tests; a letter or digit is an upper- or lower-case letter or a decimal digit.

constexpr bool isSpace(unsigned char c) {
  return (kTable[c] & kSpace) != 0;
}
constexpr bool isUpper(unsigned char c) {
  return (kTable[c] & kUpper) != 0;
}
constexpr bool isDigit(unsigned char c) {
  return (kTable[c] & kDigit) != 0;
}
constexpr bool isAlnum(unsigned char c) {
  return (kTable[c] & (kUpper | kLower | kDigit)) != 0;
}

}  // namespace char_class
}  // namespace objcafe::engine
