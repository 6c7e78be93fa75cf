// SPDX-License-Identifier: MIT
#include "translation/spooled_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/pause_point.hpp"
#include "support/temporary_directory.hpp"
#include "support/text_buffer.hpp"

namespace objcafe::translation {
namespace {

namespace fs = std::filesystem;

// Lines of a few bytes, numbered, until the text is `bytes` long.
std::string lines(char tag, std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) text += tag + std::to_string(i) + '\n';
  return text;
}

class SpooledTextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The spool's files have no name: nothing is left in the directory.
    EXPECT_TRUE(fs::is_empty(dir_));
  }

  static void write(SpooledText& spooled, const std::string& text) {
    for (std::size_t at = 0; at < text.size(); at += 100) {
      spooled.text().put(std::string_view(text).substr(at, 100));
      spooled.text().checkpoint();
    }
  }
  static std::string copied(SpooledText& spooled) {
    TextBuffer out;
    spooled.copyTo(out);
    return std::string(out.text());
  }

  testing::TemporaryDirectory scratch_;
  const fs::path& dir_ = scratch_.path();
};

// Also where the file system has no unnamed files: a named file is unlinked at once.
TEST_F(SpooledTextTest, GivesBackWhatWasWrittenShortOrLong) {
  for (bool namedOnly : {false, true}) {
    io::testHooks.namedTemporaryOnly = namedOnly;
    for (std::size_t bytes : {std::size_t{0}, std::size_t{10}, std::size_t{5} << 20}) {
      SpooledText spooled(dir_.string());
      const std::string text = lines('a', bytes);
      write(spooled, text);
      EXPECT_EQ(spooled.size(), text.size());
      EXPECT_TRUE(fs::is_empty(dir_));
      EXPECT_EQ(copied(spooled), text);
    }
  }
  io::testHooks.namedTemporaryOnly = false;
}

// An element read again from its start: what was written of it goes, whether it is still
// in memory or already in the file.
TEST_F(SpooledTextTest, CutsBackToAnEarlierLength) {
  const std::string kept = lines('k', 3 << 20);
  for (std::size_t dropped : {std::size_t{50}, std::size_t{1} << 20, std::size_t{3} << 20}) {
    SpooledText spooled(dir_.string());
    write(spooled, kept);
    write(spooled, lines('x', dropped));
    spooled.cutBack(kept.size());
    EXPECT_EQ(spooled.size(), kept.size());
    write(spooled, "again\n");
    EXPECT_EQ(copied(spooled), kept + "again\n") << dropped;
  }
}

}  // namespace
}  // namespace objcafe::translation
