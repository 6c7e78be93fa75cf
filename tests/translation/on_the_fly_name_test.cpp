// SPDX-License-Identifier: MIT
// The variables a term's text declares on the fly.

#include "translation/on_the_fly_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace objcafe::translation {
namespace {

// Collects the name and sort pairs reported for a term, as copies and in order, and compares them
// with the expected list.
TEST(OnTheFlyName, EveryNameWithAColonThatIsNotApplied) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  auto found = [](std::string_view term) {
    Pairs pairs;
    forEachOnTheFlyName(term, [&](std::string_view name, std::string_view sort) {
      pairs.emplace_back(name, sort);
    });
    return pairs;
  };
  // h:S is left out because a bracket follows it, and Y:T:U splits at its first colon.
  EXPECT_EQ(found("g(X:S, h:S(Y:T:U) ,Z\n)"), (Pairs{{"X", "S"}, {"Y", "T:U"}}));
  EXPECT_EQ(found("X:S"), (Pairs{{"X", "S"}}));
  EXPECT_EQ(found("f(a,b)"), Pairs{});
  EXPECT_EQ(found("f:S(a)"), Pairs{});
}

}  // namespace
}  // namespace objcafe::translation
