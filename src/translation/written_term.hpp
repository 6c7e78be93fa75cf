// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "reader/byte_classes.hpp"

namespace objcafe::translation {

/// Where the first byte of [from, end) that is layout, or a colon when `colons` is true,
/// stands; `end` when there is none. Terms are mostly written without layout: eight bytes
/// are looked at together, and one at a time only when one of them may be such a byte.
inline const char* findLayoutOrColon(const char* from, const char* end, bool colons) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = kOnes * 0x80;
  auto isStop = [colons](char c) {
    return reader::byte_class::is(static_cast<unsigned char>(c), reader::byte_class::kSpace)
           || (colons && c == ':');
  };
  while (end - from >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, from, sizeof word);
    // High bits where a byte is below 0x21 or 128 and more (no-break space is layout), and
    // where one is a colon.
    std::uint64_t maybe = ((word - kOnes * 0x21) & ~word) | word;
    if (colons) {
      const std::uint64_t notColon = word ^ (kOnes * ':');
      maybe |= (notColon - kOnes) & ~notColon;
    }
    if ((maybe & kHighs) != 0) {
      for (int i = 0; i < 8; ++i) {
        if (isStop(from[i])) return from + i;
      }
    }
    from += 8;
  }
  while (from != end && !isStop(*from)) ++from;
  return from;
}

/// Calls put(run) for each run of a term's text that its written form keeps, in order. The
/// written form is the names and marks alone: it drops the layout between them and, on a
/// left side, the ":Sort" of every name declared on the fly there, from its first colon to
/// the end of the name.
template <class Put>
void forEachWrittenRun(std::string_view term, bool leftSide, Put put) {
  namespace byte_class = reader::byte_class;
  const char* at = term.data();
  const char* const end = at + term.size();
  while (at != end) {
    const char* stop = findLayoutOrColon(at, end, leftSide);
    if (stop != at) put(std::string_view(at, static_cast<std::size_t>(stop - at)));
    if (stop == end) return;
    const std::uint8_t skipped = *stop == ':' ? byte_class::kOperatorTail : byte_class::kSpace;
    at = stop + 1;
    while (at != end && byte_class::is(static_cast<unsigned char>(*at), skipped)) ++at;
  }
}

}  // namespace objcafe::translation
