// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace objcafe {

/// A set of numbers that stand for keys kept elsewhere (entries of a list, say), found by
/// their keys: open addressing over one array of eight-byte slots, a quarter of them empty
/// at least, with no node per entry. Lists of a name per few bytes of a module stay as compact
/// as their names.
class IndexTable {
 public:
  /// The number already in the table whose key is the one `isKeyOf` recognises, or else
  /// `number`, which is put in. `hash` is the key's hash; isKeyOf(n) says whether the key
  /// of number n is the one looked for.
  template <class IsKeyOf>
  std::uint32_t findOrInsert(std::uint64_t hash, std::uint32_t number, IsKeyOf isKeyOf) {
    if (4 * (count_ + 1) > 3 * slots_.size()) grow();
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t at = tag & mask_;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.number == kEmpty) {
        slot = {tag, number};
        ++count_;
        return number;
      }
      if (slot.tag == tag && isKeyOf(slot.number)) return slot.number;
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    std::uint32_t tag = 0;  // the low half of the key's hash
    std::uint32_t number = kEmpty;
  };

  void grow() {
    const std::size_t size = std::max<std::size_t>(64, 2 * slots_.size());
    if (size / 2 >= kEmpty) throw std::length_error("too many names in one module");
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    mask_ = size - 1;
    for (const Slot& slot : old) {
      if (slot.number == kEmpty) continue;
      std::size_t at = slot.tag & mask_;
      while (slots_[at].number != kEmpty) at = (at + 1) & mask_;
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two of them
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace objcafe
