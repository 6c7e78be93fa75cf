#include "model/symbol_interner.hpp"

#include "model/large_pages.hpp"
#include "model/term_store.hpp"

namespace objcafe {

SymbolInterner::SymbolInterner(TermStore& store) : store_(&store), names_(&store.names) {
  std::size_t capacity = 64;
  while (capacity <= 2 * store.names.size()) capacity *= 2;
  reserveOnLargePages(slots_, capacity);
  slots_.assign(capacity, 0);
  mask_ = capacity - 1;
  hashes_.reserve(store.names.size());
  // Names already in the store; of equal texts the first symbol is the one found.
  for (std::uint32_t symbol = 0; symbol < store.names.size(); ++symbol) {
    const std::string_view name = store.names[symbol];
    hashes_.push_back(hashOf(name));
    std::size_t slot = hashes_.back() & mask_;
    while (slots_[slot] != 0 && store.names[slots_[slot] - 1] != name) slot = (slot + 1) & mask_;
    if (slots_[slot] == 0) slots_[slot] = symbol + 1;
  }
}

std::uint32_t SymbolInterner::internCopy(std::string_view name) {
  const std::uint64_t hash = hashOf(name);
  std::size_t slot = hash & mask_;
  for (;;) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) break;
    if (hashes_[entry - 1] == hash && store_->names[entry - 1] == name) return entry - 1;
    slot = (slot + 1) & mask_;
  }
  const std::string& owned = store_->ownedNames.emplace_back(name);
  return insert(owned, hash, slot);
}

std::uint32_t SymbolInterner::insert(std::string_view name, std::uint64_t hash, std::size_t slot) {
  const auto symbol = static_cast<std::uint32_t>(store_->names.size());
  roomForOneMore(store_->names);
  store_->names.push_back(name);
  roomForOneMore(hashes_);
  hashes_.push_back(hash);
  slots_[slot] = symbol + 1;
  if (hashes_.size() * 2 >= slots_.size()) grow();
  return symbol;
}

void SymbolInterner::grow() {
  std::vector<std::uint32_t> larger;
  reserveOnLargePages(larger, slots_.size() * 2);
  larger.resize(slots_.size() * 2, 0);
  const std::size_t mask = larger.size() - 1;
  for (std::uint32_t entry : slots_) {
    if (entry == 0) continue;
    std::size_t slot = hashes_[entry - 1] & mask;
    while (larger[slot] != 0) slot = (slot + 1) & mask;
    larger[slot] = entry;
  }
  slots_ = std::move(larger);
  mask_ = mask;
}

}  // namespace objcafe
