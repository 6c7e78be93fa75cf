#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "writers/render_in_order.hpp"

namespace objcafe::writers {
namespace {

struct Collect : BlockSink {
  std::string text;
  void write(std::string_view block) override { text += block; }
};

// Item i renders as "i;", and runs are `length` items long.
void putItems(TextBuffer& out, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    out.put(std::to_string(i));
    out.put(';');
  }
}

std::string inOrder(std::size_t count) {
  TextBuffer out;
  putItems(out, 0, count);
  return std::move(out).take();
}

TEST(RenderInOrder, SameTextWhateverTheRunsAndTheBuffer) {
  struct Case {
    std::size_t count;
    std::size_t length;
  };
  const Case cases[] = {
      {0, 1}, {1, 1},   {2, 1},  {7, 1},        {7, 2}, {7, 3},
      {8, 4}, {100, 7}, {5, 10}, {20000, 1000}, {5, 0}};  // a run of no items is taken as one
  for (const Case c : cases) {
    auto runEnd = [&](std::size_t begin) { return begin + c.length; };
    TextBuffer whole;
    renderInOrder(whole, c.count, runEnd, putItems);
    EXPECT_EQ(std::move(whole).take(), inOrder(c.count)) << c.count << " by " << c.length;

    Collect sink;
    TextBuffer blocks(sink);
    renderInOrder(blocks, c.count, runEnd, putItems);
    blocks.finish();
    EXPECT_EQ(sink.text, inOrder(c.count)) << c.count << " by " << c.length;
  }
}

TEST(RenderInOrder, TheFirstFailureInOrderPassesThrough) {
  // Runs of two: items 2-3 and 6-7 are rendered aside, 0-1 and 4-5 here.
  auto runEnd = [](std::size_t begin) { return begin + 2; };
  for (const std::size_t firstBad : {1, 2, 3, 5, 6, 7}) {
    auto failing = [firstBad](TextBuffer& out, std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        if (i >= firstBad) throw std::runtime_error(std::to_string(i));
        out.put('.');
      }
    };
    TextBuffer out;
    try {
      renderInOrder(out, 8, runEnd, failing);
      ADD_FAILURE() << "no failure from item " << firstBad;
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), std::to_string(firstBad));
    }
  }
}

}  // namespace
}  // namespace objcafe::writers
