// SPDX-License-Identifier: MIT
#include "objcafe/output_name.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace objcafe {
namespace {

// Checks outputNameFor as plain text work, one input and expected output per row, with no file
// created or opened.
struct Case {
  std::string_view input;
  std::string_view output;
};

const Case cases[] = {
    {"stack.obj", "stack.cafeobj"},
    {"stack", "stack.cafeobj"},
    {"lib.old.obj", "lib.cafeobj"},
    {"stack.cafeobj", "stack.cafeobj"},
    {"dir/stack.obj", "dir/stack.cafeobj"},
    {"./stack.obj", "./stack.cafeobj"},
    {"../stack.obj", "../stack.cafeobj"},
    {"rel.2/stack.obj", "rel.2/stack.cafeobj"},
    {"rel.2/stack", "rel.2/stack.cafeobj"},
    {"/abs.d/x.y.z", "/abs.d/x.cafeobj"},
    {".hidden", ".hidden.cafeobj"},
    {".hidden.obj", ".hidden.cafeobj"},
    {"dir/.hidden.obj", "dir/.hidden.cafeobj"},
    {"stack.obj ", "stack.cafeobj"},
    {" stack", " stack.cafeobj"},
    {"", ".cafeobj"},
};

TEST(OutputNameFor, CutsTheLastComponentAtItsFirstDot) {
  for (const Case& c : cases) {
    EXPECT_EQ(outputNameFor(c.input), c.output) << "input: \"" << c.input << '"';
  }
}

}  // namespace
}  // namespace objcafe
