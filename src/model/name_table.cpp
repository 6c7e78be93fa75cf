// SPDX-License-Identifier: MIT
#include "model/name_table.hpp"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace objcafe::model {
namespace {

constexpr std::size_t kNameChunk = std::size_t{1} << 16;
constexpr std::size_t kFirstSlots = 64;

}  // namespace

std::size_t NameTable::hashOf(std::string_view name) {
  return std::hash<std::string_view>{}(name);
}

std::size_t NameTable::slotOf(std::string_view name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t id = slots_[slot];
    if (id == kNone || (*this)[id] == name) return slot;
  }
}

std::uint32_t NameTable::lookup(std::string_view name) const {
  if (slots_.empty()) return kNone;
  return slots_[slotOf(name, hashOf(name))];
}

std::uint32_t NameTable::intern(std::string_view name) {
  // Kept at most half full, so that a search ends soon at an empty slot.
  if (2 * (entries_.size() + 1) > slots_.size()) grow();
  const std::size_t slot = slotOf(name, hashOf(name));
  if (slots_[slot] != kNone) return slots_[slot];
  if (entries_.size() >= kNone || name.size() > UINT32_MAX) {
    throw std::length_error("more names than a catalogue numbers");
  }
  const auto id = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back({store(name), static_cast<std::uint32_t>(name.size())});
  slots_[slot] = id;
  return id;
}

void NameTable::grow() {
  slots_.assign(slots_.empty() ? kFirstSlots : 2 * slots_.size(), kNone);
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t id = 0; id < entries_.size(); ++id) {
    std::size_t slot = hashOf((*this)[id]) & mask;
    while (slots_[slot] != kNone) slot = (slot + 1) & mask;
    slots_[slot] = id;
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
  if (!name.empty()) std::memcpy(at, name.data(), name.size());
  free_ += name.size();
  room_ -= name.size();
  return at;
}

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
