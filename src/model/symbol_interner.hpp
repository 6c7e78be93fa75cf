#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace objcafe {

class TermStore;

/// Gives equal names one symbol of a store. Every name of a module passes through here
/// while it is read, so this is an open-addressing table over the store's own name list,
/// with a hash that takes eight bytes at a time.
class SymbolInterner {
 public:
  explicit SymbolInterner(TermStore& store);

  /// `name` must stay valid as long as the store's `source`.
  std::uint32_t internView(std::string_view name) {
    const std::uint64_t hash = hashOf(name);
    std::size_t slot = hash & mask_;
    for (;;) {
      const std::uint32_t entry = slots_[slot];
      if (entry == 0) return insert(name, hash, slot);
      const std::uint32_t symbol = entry - 1;
      if (hashes_[symbol] == hash && (*names_)[symbol] == name) return symbol;
      slot = (slot + 1) & mask_;
    }
  }

  /// Copies `name` into the store when it is new.
  std::uint32_t internCopy(std::string_view name);

  static std::uint64_t hashOf(std::string_view name) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = name.size() * kMultiplier;
    const char* p = name.data();
    std::size_t left = name.size();
    while (left >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, 8);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 29;
      p += 8;
      left -= 8;
    }
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < left; ++i) {
      tail |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    }
    hash = (hash ^ tail) * kMultiplier;
    return hash ^ (hash >> 32);
  }

 private:
  std::uint32_t insert(std::string_view name, std::uint64_t hash, std::size_t slot);
  void grow();

  TermStore* store_;
  std::vector<std::string_view>* names_;  // the store's, looked at on every lookup
  std::vector<std::uint32_t> slots_;      // symbol + 1; 0 marks a free slot
  std::vector<std::uint64_t> hashes_;     // by symbol
  std::size_t mask_ = 0;
};

}  // namespace objcafe
