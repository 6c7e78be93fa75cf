// SPDX-License-Identifier: MIT
// The source lines reports show: counted as parse failures count lines, from a text at hand
// or read back from a file in blocks.

#include "app/source_lines.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/cli_run.hpp"

namespace objcafe::app {
namespace {

// A carriage return ends a line as a line feed does, so "\r\n" ends two.
constexpr std::string_view kText = "a\r\nb\tc\n\nlast";

TEST(SourceLines, FromTheTextAtHand) {
  const std::vector<std::string_view> expected = {"a", "", "b\tc", "", "last", "", ""};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lineOf(kText, static_cast<std::int64_t>(i) + 1), expected[i]) << i + 1;
  }
}

TEST(SourceLines, ReadBackFromAFileOnlyThoseAsked) {
  testing::TemporaryDirectory dir;
  const std::string name = (dir.path() / "m.obj").string();
  // Longer than one block of reading, so that lines are taken across blocks.
  const std::string padding(100000, 'x');
  testing::writeWholeFile(name, std::string(kText) + padding + "\nend");
  EXPECT_EQ(readLines(name, {5, 1, 3, 7, 3, 6}),
            (std::map<std::int64_t, std::string>{
                {1, "a"}, {3, "b\tc"}, {5, "last" + padding}, {6, "end"}, {7, ""}}));
  EXPECT_EQ(readLines(name, {}), (std::map<std::int64_t, std::string>{}));
  EXPECT_EQ(
      readLines((dir.path() / "missing").string(), {1}), (std::map<std::int64_t, std::string>{}));
  EXPECT_EQ(readLines(dir.path().string(), {1}), (std::map<std::int64_t, std::string>{}));
}

}  // namespace
}  // namespace objcafe::app
