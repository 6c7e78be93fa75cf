// SPDX-License-Identifier: MIT
#include "io/write_behind.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "objcafe/io_error.hpp"
#include "writers/text_buffer.hpp"

namespace objcafe::io {
namespace {

/// Keeps what it is given; refuses the block numbered `failing` (from 0).
class Recording final : public writers::BlockSink {
 public:
  explicit Recording(std::size_t failing = SIZE_MAX) : failing_(failing) {}
  void write(std::string_view block) override {
    if (blocks_++ == failing_) {
      throw IoError::aboutFile("no space left", "writeFile", "disk full", "out.cafeobj");
    }
    text += block;
  }
  std::string text;

 private:
  std::size_t failing_;
  std::size_t blocks_ = 0;
};

std::string block(char tag, std::size_t size) {
  std::string text(size, tag);
  if (size != 0) text.front() = '<';
  if (size > 1) text.back() = '>';
  return text;
}

// Blocks of every length arrive whole and in order, only the given bytes of each, and the
// memory given back may be used for the next at once.
TEST(WriteBehind, HandsOnEveryBlockInOrder) {
  const std::vector<std::size_t> sizes = {1, 0, 100, 1 << 18, 5 << 20, 3, 7};
  Recording target;
  std::string expected;
  {
    WriteBehind behind(target);
    std::string reused;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      reused = block(static_cast<char>('a' + i), sizes[i]) + "unsent";
      behind.handOver(reused, sizes[i]);
      expected += block(static_cast<char>('a' + i), sizes[i]);
      reused.assign(reused.size(), '#');
      if (i == 4) {
        behind.wait();
        EXPECT_EQ(target.text, expected);
      }
    }
    behind.wait();
  }
  EXPECT_EQ(target.text, expected);
}

// The other sink's failure is the caller's, reported by the next call here; a failure of
// the last block, handed on behind, by wait alone.
TEST(WriteBehind, ThrowsTheFailureOfTheOtherSink) {
  for (const std::size_t failing : {std::size_t{1}, std::size_t{3}}) {
    Recording target(failing);
    WriteBehind writer(target);
    std::string thrown;
    try {
      for (int i = 0; i < 4; ++i) {
        std::string next = block('x', 10);
        writer.handOver(next, next.size());
      }
    } catch (const IoError& error) {
      thrown = "handOver: " + renderIoFailure(error);
    }
    try {
      writer.wait();
    } catch (const IoError& error) {
      thrown += "wait: " + renderIoFailure(error);
    }
    const std::string report =
        "\nFail: no space left\nAction: writeFile\nReason: disk full\nFile: out.cafeobj\n";
    EXPECT_EQ(thrown, (failing == 3 ? "wait: " : "handOver: ") + report);
    std::string written;
    for (std::size_t i = 0; i < failing; ++i) written += block('x', 10);
    EXPECT_EQ(target.text, written);
  }
}

}  // namespace
}  // namespace objcafe::io
