// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace objcafe {

class TermStore;

/// Gives equal names one symbol of a store. Every name of a module passes through here
/// while it is read, so this is an open-addressing table whose slots hold the first sixteen
/// bytes and the length of their name: a lookup of a name of that length or shorter touches
/// one slot and nothing else, not the store's name list nor the module text far behind.
class SymbolInterner {
 public:
  explicit SymbolInterner(TermStore& store);

  /// `name` must stay valid as long as the store's `source`.
  std::uint32_t internView(std::string_view name) {
    const Key key = keyOf(name);
    const Slot& at = slotOf(name, key);
    if (at.symbolPlusOne != 0) return at.symbolPlusOne - 1;
    return insert(name, key, static_cast<std::size_t>(&at - slots_.get()));
  }

  /// Makes room for `count` names in all without growing the table again.
  void reserve(std::size_t count) {
    if (2 * count >= slotCount_) rebuild(std::bit_ceil(2 * count + 1));
  }

  /// Copies `name` into the store when it is new.
  std::uint32_t internCopy(std::string_view name);

 private:
  struct Slot {
    std::uint64_t head;           // the first eight bytes of the name, zero-padded
    std::uint64_t next;           // the eight after them, zero-padded
    std::uint32_t size;           // its slotSize (the tail compares the rest)
    std::uint32_t symbolPlusOne;  // 0 marks a free slot
  };
  struct Key {
    std::uint64_t head;
    std::uint64_t next;
    std::uint64_t hash;
  };
  static constexpr std::size_t kKeptBytes = 16;

  static Key keyOf(std::string_view name) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const char* p = name.data();
    const std::size_t size = name.size();
    const std::uint64_t head = size >= 8 ? load(p) : shortBytes(p, size);
    std::uint64_t next = 0;
    if (size >= kKeptBytes) {
      next = load(p + 8);
    } else if (size > 8) {
      next = shortBytes(p + 8, size - 8);
    }
    std::uint64_t hash = (size * kMultiplier) ^ head;
    for (std::size_t at = 8; at < size; at += 8) {
      hash *= kMultiplier;
      hash ^= hash >> 29;
      hash ^= at + 8 <= size ? load(p + at) : load(p + size - 8);
    }
    hash *= kMultiplier;
    return {head, next, hash ^ (hash >> 32)};
  }

  static std::uint64_t load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }

  // The `size` < 8 bytes at `p` as a little-endian number, read with overlapping loads
  // that touch no byte outside them.
  static std::uint64_t shortBytes(const char* p, std::size_t size) {
    auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    if constexpr (std::endian::native != std::endian::little) {
      std::uint64_t bytes = 0;
      for (std::size_t i = 0; i < size; ++i) bytes |= byte(i) << (8 * i);
      return bytes;
    }
    if (size >= 4) {
      std::uint32_t low;
      std::uint32_t high;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, p + size - 4, 4);
      return low | std::uint64_t{high} << (8 * (size - 4));
    }
    if (size == 0) return 0;
    return byte(0) | byte(size / 2) << (8 * (size / 2)) | byte(size - 1) << (8 * (size - 1));
  }

  // A length as a slot keeps it: lengths of 2^32 - 1 and more all look the same, and
  // never like the length of a name short enough to be compared by its kept bytes alone.
  static std::uint32_t slotSize(std::size_t size) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(size, UINT32_MAX));
  }

  // The kept bytes and the slot sizes are equal already; longer names compare the rest.
  bool sameTail(std::uint32_t symbol, std::string_view name) const {
    if (name.size() <= kKeptBytes) return true;
    const std::string_view known = (*names_)[symbol];
    return known.size() == name.size()
           && std::memcmp(
                  known.data() + kKeptBytes, name.data() + kKeptBytes, name.size() - kKeptBytes)
                  == 0;
  }

  // The slot that holds `name`, or the free slot where it belongs.
  const Slot& slotOf(std::string_view name, const Key& key) const {
    for (std::size_t slot = key.hash & mask_;; slot = (slot + 1) & mask_) {
      const Slot& at = slots_.get()[slot];
      if (at.symbolPlusOne == 0) return at;
      if (at.head == key.head && at.next == key.next && at.size == slotSize(name.size())
          && sameTail(at.symbolPlusOne - 1, name))
        return at;
    }
  }

  std::uint32_t insert(std::string_view name, Key key, std::size_t slot);
  void rebuild(std::size_t capacity);

  TermStore* store_;
  std::vector<std::string_view>* names_;  // the store's
  // The slots come zeroed from the system, so a table sized for a big text that holds few
  // names costs only the pages those names touch.
  struct FreeSlots {
    void operator()(Slot* slots) const { std::free(slots); }
  };
  std::unique_ptr<Slot, FreeSlots> slots_;  // slotCount_ of them
  std::size_t slotCount_ = 0;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace objcafe
