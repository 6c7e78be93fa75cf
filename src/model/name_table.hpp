// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace objcafe::model {

/// Names, each kept once and known by a number: what a script defines is mostly the same
/// few sort names over and over, and a module's lists of names are lists of numbers. The
/// bytes of a name never move, so its view stays valid as long as the table.
class NameTable {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  NameTable() = default;
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;
  NameTable(NameTable&&) = default;
  NameTable& operator=(NameTable&&) = default;

  /// The number of `name`, given it when new.
  std::uint32_t intern(std::string_view name);
  /// The number of `name`, or kNone when it was never interned.
  std::uint32_t lookup(std::string_view name) const;
  std::string_view operator[](std::uint32_t id) const {
    const Entry& entry = entries_[id];
    return {entry.data, entry.length};
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const char* data;
    std::uint32_t length;
  };

  static std::uint32_t hashOf(std::string_view name);
  /// The slot where `name` is, or the empty one where it would go.
  std::size_t slotOf(std::string_view name, std::uint32_t hash) const;
  void grow();
  const char* store(std::string_view name);

  // A deque, not a vector: growing never holds two copies of every entry at once.
  std::deque<Entry> entries_;
  // Open addressing: a name's hash in the high half, its number in the low one, kEmpty where
  // none. The hash is compared first, so that a search reads no other name's entry or bytes
  // (a table of a big script is far larger than the caches), and growing reads none at all.
  static constexpr std::uint64_t kEmpty = UINT64_MAX;
  std::vector<std::uint64_t> slots_;
  std::vector<std::unique_ptr<char[]>> chunks_;  // NOLINT(modernize-avoid-c-arrays): raw bytes
  char* free_ = nullptr;
  std::size_t room_ = 0;
};

/// Numbers kept in runs that never move nor straddle a chunk, so that a run is one span.
class RunArena {
 public:
  /// Makes room for a run of `size` numbers and gives where it starts.
  std::uint32_t* allocate(std::size_t size);

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 14;
  std::vector<std::unique_ptr<std::uint32_t[]>> chunks_;  // NOLINT(modernize-avoid-c-arrays)
  std::uint32_t* free_ = nullptr;
  std::size_t room_ = 0;
};

}  // namespace objcafe::model
