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

// Short blocks are handed on behind, long ones at once: all arrive whole and in order,
// whatever the mix, and the caller's block may change as soon as write returns.
TEST(WriteBehind, HandsOnEveryBlockInOrder) {
  constexpr std::size_t kBlock = writers::TextBuffer::kBlockSize;
  const std::vector<std::size_t> sizes = {
      1, 0, 100, kBlock, 2 * kBlock, 2 * kBlock + 1, 5 << 20, 3, kBlock + kBlock / 4, 7};
  Recording target;
  std::string expected;
  {
    WriteBehind behind(target);
    std::string reused;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      reused = block(static_cast<char>('a' + i), sizes[i]);
      behind.write(reused);
      expected += reused;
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

// The other sink's failure is the caller's, reported by the next call that waits for it,
// short blocks and long alike; a failure of the last short block, handed on behind, by wait
// alone.
TEST(WriteBehind, ThrowsTheFailureOfTheOtherSink) {
  for (const std::size_t failing : {std::size_t{1}, std::size_t{3}}) {
    for (const std::size_t size : {std::size_t{10}, std::size_t{3} << 20}) {
      Recording target(failing);
      WriteBehind writer(target);
      std::string thrown;
      try {
        for (int i = 0; i < 4; ++i) writer.write(block('x', size));
      } catch (const IoError& error) {
        thrown = "write: " + renderIoFailure(error);
      }
      try {
        writer.wait();
      } catch (const IoError& error) {
        thrown += "wait: " + renderIoFailure(error);
      }
      const std::string report =
          "\nFail: no space left\nAction: writeFile\nReason: disk full\nFile: out.cafeobj\n";
      const bool behind = failing == 3 && size < (std::size_t{1} << 20);
      EXPECT_EQ(thrown, (behind ? "wait: " : "write: ") + report) << size;
      std::string written;
      for (std::size_t i = 0; i < failing; ++i) written += block('x', size);
      EXPECT_EQ(target.text, written) << size;
    }
  }
}

}  // namespace
}  // namespace objcafe::io
