// SPDX-License-Identifier: MIT
// The progress line: shown on a terminal once the work has lasted a while, redrawn when the
// count changes, erased at the end; never shown otherwise.

#include "app/progress.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace objcafe::app {
namespace {

/// Everything written to `file` so far.
std::string written(std::FILE* file) {
  std::fflush(file);
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  return text;
}

TEST(Progress, ShownAfterTheDelayRedrawnOnChangeErasedAtTheEnd) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  {
    const auto start = Progress::Clock::now();
    Progress progress(terminal, true, 3, std::chrono::seconds(1));
    progress.update(1, start);
    progress.erase();
    EXPECT_EQ(written(terminal), "");
    progress.update(1, start + std::chrono::seconds(2));
    progress.update(1, start + std::chrono::seconds(3));
    progress.update(2, start + std::chrono::seconds(3));
  }
  EXPECT_EQ(written(terminal),
            "\robjcafe: 1 of 3 files done\x1b[K\robjcafe: 2 of 3 files done\x1b[K\r\x1b[K");
  std::fclose(terminal);
}

TEST(Progress, NothingWhenStandardErrorIsNoTerminal) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    Progress progress(file, false, 3, std::chrono::seconds(0));
    progress.update(1, Progress::Clock::now() + std::chrono::seconds(5));
  }
  EXPECT_EQ(written(file), "");
  std::fclose(file);
}

}  // namespace
}  // namespace objcafe::app
