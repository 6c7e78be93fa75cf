// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace objcafe {

/// Copies `size` bytes, from sizeof(Word) up to twice as many, as two words that overlap.
template <class Word>
void copyOverlapping(const char* from, std::size_t size, char* to) {
  Word head;
  Word tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + size - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + size - sizeof(Word), &tail, sizeof(Word));
}

/// Copies `size` bytes, never touching one outside [from, from + size) or [to, to + size).
/// Most texts copied are names of a few characters: those are copied with two overlapping
/// loads and stores, where a call to memcpy would cost more than the copy.
inline void copyShort(const char* from, std::size_t size, char* to) {
  if (size >= 8 && size <= 16) {
    copyOverlapping<std::uint64_t>(from, size, to);
  } else if (size >= 4 && size < 8) {
    copyOverlapping<std::uint32_t>(from, size, to);
  } else if (size != 0 && size < 4) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  } else if (size != 0) {
    std::memcpy(to, from, size);
  }
}

}  // namespace objcafe
