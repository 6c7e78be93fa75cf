// SPDX-License-Identifier: MIT
// The bytes reports show, read back from a file at their offset: only those around the
// position, and none from a file that cannot be read again.

#include "app/source_lines.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/cli_run.hpp"

namespace objcafe::app {
namespace {

TEST(SourceLines, OnlyTheBytesAroundThePosition) {
  testing::TemporaryDirectory dir;
  const std::string name = (dir.path() / "m.obj").string();
  std::string text(1000, 'x');
  text[500] = 'Y';
  testing::writeWholeFile(name, text);
  const SourceLines lines(name);

  const auto middle = lines.around({"m.obj", 1, 501, 500});
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->offset, 500 - kExcerptReach - 1);
  EXPECT_EQ(middle->bytes.size(), 2 * (kExcerptReach + 1));
  EXPECT_EQ(middle->bytes[kExcerptReach + 1], 'Y');

  const auto start = lines.around({"m.obj", 1, 1, 0});
  ASSERT_TRUE(start);
  EXPECT_EQ(start->offset, 0u);
  EXPECT_EQ(start->bytes, text.substr(0, kExcerptReach + 1));

  const auto end = lines.around({"m.obj", 1, 1001, 1000});
  ASSERT_TRUE(end);
  EXPECT_EQ(end->bytes, text.substr(1000 - kExcerptReach - 1));
}

TEST(SourceLines, NoneFromWhatCannotBeReadAgain) {
  testing::TemporaryDirectory dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(SourceLines(fifo).around({"fifo", 1, 1, 0}));
  EXPECT_FALSE(SourceLines((dir.path() / "missing").string()).around({"missing", 1, 1, 0}));
  EXPECT_FALSE(SourceLines(dir.path().string()).around({"dir", 1, 1, 0}));
}

}  // namespace
}  // namespace objcafe::app
