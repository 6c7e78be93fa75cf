// SPDX-License-Identifier: MIT
#include "model/name_table.hpp"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace objcafe::model {
namespace {

// Numbers distinct names in the order they are first interned, and deals out runs of numbers from
// chunks much as names get their bytes. Interning probes for the name and, when it is new, copies
// its bytes, appends an entry and fills the slot where the probe ended; lookup makes the same
// probe and changes nothing. Earlier chunks are kept when one is added, so pointers already given
// out stay good.
constexpr std::size_t kNameChunk = std::size_t{1} << 16;
constexpr std::size_t kFirstSlots = 64;

}  // namespace

std::uint32_t NameTable::hashOf(std::string_view name) {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Needs a power-of-two slot count for the mask, and an empty slot to end a failed search. With 64
// slots, hash 70 starts at slot 6.
std::size_t NameTable::slotOf(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t held = slots_[slot];
    if (held == kEmpty) return slot;
    if (held >> 32 == hash && (*this)[static_cast<std::uint32_t>(held)] == name) return slot;
  }
}

std::uint32_t NameTable::lookup(std::string_view name) const {
  if (slots_.empty()) return kNone;
  const std::uint64_t held = slots_[slotOf(name, hashOf(name))];
  return held == kEmpty ? kNone : static_cast<std::uint32_t>(held);
}

std::uint32_t NameTable::intern(std::string_view name) {
  // Kept at most half full, so that a search ends soon at an empty slot.
  if (2 * (entries_.size() + 1) > slots_.size()) grow();
  // Probing waits until after any growth, which would make the slot stale. 64 slots take 32 names;
  // the next call doubles them, even for a known name.
  const std::uint32_t hash = hashOf(name);
  const std::size_t slot = slotOf(name, hash);
  if (slots_[slot] != kEmpty) return static_cast<std::uint32_t>(slots_[slot]);
  // Keeping numbers below kNone also means that no filled slot can equal kEmpty.
  if (entries_.size() >= kNone || name.size() > UINT32_MAX) {
    throw std::length_error("more names than a catalogue numbers");
  }
  const auto id = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back({store(name), static_cast<std::uint32_t>(name.size())});
  slots_[slot] = std::uint64_t{hash} << 32 | id;
  return id;
}

void NameTable::grow() {
  std::vector<std::uint64_t> old(slots_.empty() ? kFirstSlots : 2 * slots_.size(), kEmpty);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint64_t held : old) {
    if (held == kEmpty) continue;
    // The names held all differ, so the first empty slot will do without comparing. Hash 70 moves
    // from slot 6 of 64 to slot 70 of 128.
    std::size_t slot = (held >> 32) & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = held;
  }
}

const char* NameTable::store(std::string_view name) {
  if (name.size() > room_) {
    const std::size_t size = std::max(kNameChunk, name.size());
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));  // NOLINT
    free_ = chunks_.back().get();
    room_ = size;
  }
  char* const at = free_;
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!name.empty()) std::memcpy(at, name.data(), name.size());
  free_ += name.size();
  room_ -= name.size();
  return at;
}

// The numbers start uninitialised, so the caller has to fill them. A run longer than a chunk gets
// a chunk of exactly its size.
std::uint32_t* RunArena::allocate(std::size_t size) {
  if (size > room_) {
    const std::size_t chunk = std::max(kChunk, size);
    chunks_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(chunk));  // NOLINT
    free_ = chunks_.back().get();
    room_ = chunk;
  }
  std::uint32_t* const at = free_;
  free_ += size;
  room_ -= size;
  return at;
}

}  // namespace objcafe::model
