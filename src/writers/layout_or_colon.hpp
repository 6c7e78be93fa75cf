// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "reader/lexical.hpp"

namespace objcafe::writers {

/// Where the first byte of [from, end) that is layout, or a colon when `colons` is true,
/// stands; `end` when there is none. Terms are mostly written without layout: eight bytes
/// are looked at together, and a byte on its own only where one of them may be such a byte.
inline const char* findLayoutOrColon(const char* from, const char* end, bool colons) {
  // The first byte of a word is its lowest.
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = kOnes * 0x80;
  auto isStop = [colons](char c) {
    return reader::isLayout(static_cast<unsigned char>(c)) || (colons && c == ':');
  };
  if (end - from < 8) {
    while (from != end && !isStop(*from)) ++from;
    return from;
  }
  // The high bit of each byte that may be a stop: one below 0x21, one of 128 or more (the
  // no-break space is layout), or a colon. A byte that is one is always marked; the lowest
  // marks are exact, and every mark is checked.
  auto candidates = [colons](const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    std::uint64_t marks = ((word - kOnes * 0x21) & ~word) | word;
    if (colons) {
      const std::uint64_t notColon = word ^ (kOnes * ':');
      marks |= (notColon - kOnes) & ~notColon;
    }
    return marks & kHighs;
  };
  auto firstStop = [&isStop](const char* at, std::uint64_t marks) -> const char* {
    for (; marks != 0; marks &= marks - 1) {
      const char* candidate = at + std::countr_zero(marks) / 8;
      if (isStop(*candidate)) return candidate;
    }
    return nullptr;
  };
  for (; end - from >= 8; from += 8) {
    if (const char* stop = firstStop(from, candidates(from))) return stop;
  }
  if (from == end) return end;
  // The last bytes, as the end of a word that overlaps the bytes already looked at.
  const char* last = end - 8;
  const auto seen = static_cast<unsigned>(from - last);
  const std::uint64_t marks = candidates(last) & ~((std::uint64_t{1} << (8 * seen)) - 1);
  const char* stop = firstStop(last, marks);
  return stop != nullptr ? stop : end;
}

}  // namespace objcafe::writers
