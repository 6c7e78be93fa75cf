// SPDX-License-Identifier: MIT
#include "model/symbol_interner.hpp"

#include <cstdlib>
#include <new>

#include "model/term_store.hpp"

namespace objcafe {
namespace {

// `count` zeroed slots; the system hands them out zeroed, so pages no name touches cost
// nothing.
template <class Slot, class Free>
std::unique_ptr<Slot, Free> zeroedSlots(std::size_t count) {
  void* memory = std::calloc(count, sizeof(Slot));
  if (memory == nullptr) throw std::bad_alloc();
  return std::unique_ptr<Slot, Free>(static_cast<Slot*>(memory));
}

}  // namespace

SymbolInterner::SymbolInterner(TermStore& store) : store_(&store), names_(&store.names) {
  std::size_t capacity = 64;
  while (capacity <= 2 * store.names.size()) capacity *= 2;
  rebuild(capacity);
}

// From the names in symbol order rather than from the old slots: a new name's text comes
// after the text of every name before it, so this reads the module text front to back
// instead of jumping through it once per slot.
void SymbolInterner::rebuild(std::size_t capacity) {
  slots_ = zeroedSlots<Slot, FreeSlots>(capacity);
  slotCount_ = capacity;
  mask_ = capacity - 1;
  used_ = 0;
  // Of equal texts the first symbol is the one found.
  for (std::uint32_t symbol = 0; symbol < names_->size(); ++symbol) {
    const std::string_view name = (*names_)[symbol];
    const Key key = keyOf(name);
    const Slot& at = slotOf(name, key);
    if (at.symbolPlusOne == 0) {
      slots_.get()[static_cast<std::size_t>(&at - slots_.get())] = {
          key.head, key.next, slotSize(name.size()), symbol + 1};
      ++used_;
    }
  }
}

std::uint32_t SymbolInterner::internCopy(std::string_view name) {
  const Key key = keyOf(name);
  const Slot& at = slotOf(name, key);
  if (at.symbolPlusOne != 0) return at.symbolPlusOne - 1;
  const auto slot = static_cast<std::size_t>(&at - slots_.get());
  const std::string& owned = store_->ownedNames.emplace_back(name);
  return insert(owned, key, slot);
}

std::uint32_t SymbolInterner::insert(std::string_view name, Key key, std::size_t slot) {
  const auto symbol = static_cast<std::uint32_t>(store_->names.size());
  store_->names.push_back(name);
  slots_.get()[slot] = {key.head, key.next, slotSize(name.size()), symbol + 1};
  if (++used_ * 2 >= slotCount_) rebuild(slotCount_ * 2);
  return symbol;
}

}  // namespace objcafe
