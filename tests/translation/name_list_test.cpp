// SPDX-License-Identifier: MIT
#include "support/name_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objcafe::translation {
namespace {

TEST(NameList, NamesComeBackWhereverTheirEndsPassAPowerOfTwo) {
  // Ends kept in 3 bits: the text passes 8, 16, ... many times, once by several at a time.
  BasicNameList<3> list;
  std::vector<std::string> names;
  for (const std::size_t length : {1, 7, 8, 3, 5, 30, 1, 2, 16, 9, 4}) {
    names.push_back(std::string(length, static_cast<char>('a' + names.size())));
    list.add(names.back());
  }
  ASSERT_EQ(list.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(list[i], names[i]) << i;
}

}  // namespace
}  // namespace objcafe::translation
