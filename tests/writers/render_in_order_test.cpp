// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "writers/render_in_order.hpp"

namespace objcafe::writers {
namespace {

// Checks that renderInOrder yields the text of a plain loop over the items, however they are cut
// into runs and whichever thread renders a run. The tests hand it callbacks that choose run ends,
// allow or forbid rendering aside, and render items. They then compare the text, the exception
// that escapes, or the thread that rendered each item.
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

bool anyRun(std::size_t /*begin*/, std::size_t /*end*/) {
  return true;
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
  // The pair {5, 10} has a run end beyond the count, so the end must be held to the count or items
  // 5 to 9 would appear.
  const Case cases[] = {
      {0, 1}, {1, 1},   {2, 1},  {7, 1},        {7, 2}, {7, 3},
      {8, 4}, {100, 7}, {5, 10}, {20000, 1000}, {5, 0}};  // a run of no items is taken as one
  for (const Case c : cases) {
    auto runEnd = [&](std::size_t begin) { return begin + c.length; };
    TextBuffer whole;
    renderInOrder(whole, c.count, runEnd, anyRun, putItems);
    EXPECT_EQ(std::move(whole).take(), inOrder(c.count)) << c.count << " by " << c.length;

    Collect sink;
    TextBuffer blocks(sink);
    renderInOrder(blocks, c.count, runEnd, anyRun, putItems);
    // The sink's text is compared only after finish, which hands over what the buffer still holds.
    blocks.finish();
    EXPECT_EQ(sink.text, inOrder(c.count)) << c.count << " by " << c.length;
  }
}

TEST(RenderInOrder, TheFirstFailureInOrderPassesThrough) {
  // Runs of two: items 2-3 and 6-7 are rendered aside, 0-1 and 4-5 here.
  auto runEnd = [](std::size_t begin) { return begin + 2; };
  // Later runs fail too. With firstBad 3, run 2-3 throws "3" while 4-5 would throw "4" and 6-7
  // "6", and only "3" may come out.
  for (const std::size_t firstBad : {1, 2, 3, 5, 6, 7}) {
    auto failing = [firstBad](TextBuffer& out, std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) {
        if (i >= firstBad) throw std::runtime_error(std::to_string(i));
        out.put('.');
      }
    };
    TextBuffer out;
    try {
      renderInOrder(out, 8, runEnd, anyRun, failing);
      ADD_FAILURE() << "no failure from item " << firstBad;
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), std::to_string(firstBad));
    }
  }
}

TEST(RenderInOrder, ARunNotToBeHeldAsideIsRenderedHere) {
  // Runs of one item; items 3 and 5 must not be rendered aside.
  auto runEnd = [](std::size_t begin) { return begin + 1; };
  auto mayRenderAside = [](std::size_t begin, std::size_t) { return begin != 3 && begin != 5; };
  // Each item writes its own slot, so threads never share an element, and the slots are read after
  // renderInOrder returns.
  std::vector<std::thread::id> renderedOn(8);
  auto render = [&](TextBuffer& out, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) renderedOn[i] = std::this_thread::get_id();
    putItems(out, begin, end);
  };
  TextBuffer out;
  renderInOrder(out, 8, runEnd, mayRenderAside, render);
  EXPECT_EQ(std::move(out).take(), inOrder(8));
  for (const std::size_t here : {0, 2, 3, 4, 5, 6}) {
    EXPECT_EQ(renderedOn[here], std::this_thread::get_id()) << here;
  }
  // With one hardware thread, or an unknown number reported as 0, nothing is required to run
  // aside.
  if (std::thread::hardware_concurrency() >= 2) {
    for (const std::size_t aside : {1, 7}) {
      EXPECT_NE(renderedOn[aside], std::this_thread::get_id()) << aside;
    }
  }
}

}  // namespace
}  // namespace objcafe::writers
