// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/symbol_interner.hpp"
#include "model/term_store.hpp"

namespace objcafe {
namespace {

// Names of every length up to 20 that differ from a base name in one byte, each at every
// position: the slot keeps the first eight bytes, the length and the rest apart.
std::vector<std::string> nearNames() {
  std::vector<std::string> names;
  for (std::size_t size = 0; size <= 20; ++size) {
    const std::string base(size, 'a');
    names.push_back(base);
    for (std::size_t at = 0; at < size; ++at) {
      std::string changed = base;
      changed[at] = 'b';
      names.push_back(changed);
      changed[at] = '\0';
      names.push_back(changed);
    }
  }
  return names;
}

TEST(SymbolInterner, EqualTextsShareOneSymbolAndDifferentTextsDoNot) {
  const std::vector<std::string> names = nearNames();
  // Second copies at other addresses, so that only the texts can match.
  const std::vector<std::string> copies = names;
  TermStore store;
  SymbolInterner interner(store);
  std::vector<std::uint32_t> symbols;
  for (const std::string& name : names) symbols.push_back(interner.internView(name));
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(symbols[i], i) << "new name " << i;
    EXPECT_EQ(interner.internView(copies[i]), symbols[i]) << "copy " << i;
    EXPECT_EQ(interner.internCopy(copies[i]), symbols[i]) << "owned copy " << i;
    EXPECT_EQ(store.names[symbols[i]], names[i]);
  }
  EXPECT_TRUE(store.ownedNames.empty());
}

TEST(SymbolInterner, KeepsSymbolsAcrossGrowthAndOverAFilledStore) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("name-" + std::to_string(i * 7919));
  TermStore store;
  {
    SymbolInterner interner(store);
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(interner.internCopy(names[i]), i);
  }
  // A second interner over the same store finds every name it already holds.
  SymbolInterner again(store);
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(again.internView(names[i]), i);
  EXPECT_EQ(again.internView("name-new"), names.size());
}

}  // namespace
}  // namespace objcafe
