#include "model/symbol_interner.hpp"

#include "model/large_pages.hpp"
#include "model/term_store.hpp"

namespace objcafe {
namespace {

template <class Slots>
void makeSlots(Slots& slots, std::size_t count) {
  Slots fresh;
  reserveOnLargePages(fresh, count);
  fresh.resize(count);
  slots = std::move(fresh);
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
  makeSlots(slots_, capacity);
  mask_ = capacity - 1;
  used_ = 0;
  // Of equal texts the first symbol is the one found.
  for (std::uint32_t symbol = 0; symbol < names_->size(); ++symbol) {
    const std::string_view name = (*names_)[symbol];
    const Key key = keyOf(name);
    const Slot& at = slotOf(name, key);
    if (at.symbolPlusOne == 0) {
      slots_[static_cast<std::size_t>(&at - slots_.data())] = {
          key.head, key.next, slotSize(name.size()), symbol + 1};
      ++used_;
    }
  }
}

std::uint32_t SymbolInterner::internCopy(std::string_view name) {
  const Key key = keyOf(name);
  const Slot& at = slotOf(name, key);
  if (at.symbolPlusOne != 0) return at.symbolPlusOne - 1;
  const auto slot = static_cast<std::size_t>(&at - slots_.data());
  const std::string& owned = store_->ownedNames.emplace_back(name);
  return insert(owned, key, slot);
}

std::uint32_t SymbolInterner::insert(std::string_view name, Key key, std::size_t slot) {
  const auto symbol = static_cast<std::uint32_t>(store_->names.size());
  roomForOneMore(store_->names);
  store_->names.push_back(name);
  slots_[slot] = {key.head, key.next, slotSize(name.size()), symbol + 1};
  if (++used_ * 2 >= slots_.size()) rebuild(slots_.size() * 2);
  return symbol;
}

}  // namespace objcafe
