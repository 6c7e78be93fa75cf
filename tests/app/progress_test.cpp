// SPDX-License-Identifier: MIT
// The progress line: shown on a terminal once the work has lasted a while, redrawn when the
// count changes, erased at the end and when a signal ends the program; never shown
// otherwise.

#include "app/progress.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

namespace objcafe::app {
namespace {

/// Everything written to `file` so far.
std::string written(std::FILE* file) {
  std::fflush(file);
  std::fseek(file, 0, SEEK_END);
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
    Progress progress(terminal, true, 3, 0, std::chrono::seconds(1));
    progress.update(1, 0, start);
    progress.erase();
    EXPECT_EQ(written(terminal), "");
    progress.update(1, 0, start + std::chrono::seconds(2));
    progress.update(1, 0, start + std::chrono::seconds(3));
    progress.update(2, 0, start + std::chrono::seconds(3));
  }
  EXPECT_EQ(written(terminal),
            "\robjcafe: 1 of 3 files done\x1b[K\robjcafe: 2 of 3 files done\x1b[K\r\x1b[K");
  std::fclose(terminal);
}

TEST(Progress, BytesReadOfALargeFile) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  {
    const auto later = Progress::Clock::now() + std::chrono::seconds(2);
    Progress progress(terminal, true, 1, std::uint64_t{100} << 20, std::chrono::seconds(1));
    progress.update(0, std::uint64_t{45} << 20, later);
    progress.update(0, (std::uint64_t{45} << 20) + 1, later);
    // A report that reads some bytes again counts them again: never more than all.
    progress.update(1, std::uint64_t{120} << 20, later);
  }
  EXPECT_EQ(written(terminal),
            "\robjcafe: 0 of 1 files done, 45 of 100 MB read\x1b[K"
            "\robjcafe: 1 of 1 files done, 100 of 100 MB read\x1b[K\r\x1b[K");
  std::fclose(terminal);
}

TEST(Progress, ErasedWhenASignalEndsTheProgram) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Progress progress(terminal, true, 2, 0, std::chrono::seconds(0));
    progress.update(1);
    std::raise(SIGINT);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  EXPECT_EQ(written(terminal), "\robjcafe: 1 of 2 files done\x1b[K\r\x1b[K");
  std::fclose(terminal);
}

TEST(Progress, NothingWhenStandardErrorIsNoTerminal) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    Progress progress(file, false, 3, 0, std::chrono::seconds(0));
    progress.update(1, 0, Progress::Clock::now() + std::chrono::seconds(5));
  }
  EXPECT_EQ(written(file), "");
  std::fclose(file);
}

}  // namespace
}  // namespace objcafe::app
