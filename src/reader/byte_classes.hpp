// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "objcafe/engine/char_class.hpp"
#include "reader/lexical.hpp"

namespace objcafe::reader {

/// The classes of the bytes names and layout are made of, one table lookup each, for the
/// loops that read a module a byte at a time; the same classes as the character rules.
namespace byte_class {

constexpr std::uint8_t kSpace = 1;
constexpr std::uint8_t kUpper = 2;     // starts a sort or variable name
constexpr std::uint8_t kSortTail = 4;  // continues one
constexpr std::uint8_t kDigit = 8;
constexpr std::uint8_t kOperatorStart = 16;  // starts an operator name
constexpr std::uint8_t kOperatorTail = 32;   // continues one

constexpr std::array<std::uint8_t, 256> makeTable() {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool alnum = engine::char_class::isAlnum(byte);
    if (engine::char_class::isSpace(byte)) table[c] |= kSpace;
    if (engine::char_class::isUpper(byte)) table[c] |= kUpper;
    if (alnum || IsSortMark{}(byte)) table[c] |= kSortTail;
    if (engine::char_class::isDigit(byte)) table[c] |= kDigit;
    if (alnum) table[c] |= kOperatorStart;
    if (alnum || IsOpMark{}(byte)) table[c] |= kOperatorTail;
  }
  return table;
}

inline constexpr std::array<std::uint8_t, 256> kTable = makeTable();

constexpr bool is(unsigned char c, std::uint8_t classes) {
  return (kTable[c] & classes) != 0;
}

}  // namespace byte_class
}  // namespace objcafe::reader
