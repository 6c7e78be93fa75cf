// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace objcafe::app {

/// A one-line display of the files done, on a terminal, for work that takes a while: it
/// appears once the work has lasted `delay`, and is erased before anything else is printed
/// to the terminal and when the work ends.
class Progress {
 public:
  using Clock = std::chrono::steady_clock;

  /// Shows nothing unless `enabled` (standard error is a terminal).
  Progress(std::FILE* terminal, bool enabled, std::size_t total,
           Clock::duration delay = std::chrono::seconds(1));
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { erase(); }

  /// `done` files are finished; redraws the line when it is due.
  void update(std::size_t done, Clock::time_point now = Clock::now());
  /// Removes the line, if shown.
  void erase();

 private:
  std::FILE* terminal_;
  bool enabled_;
  std::size_t total_;
  Clock::time_point showFrom_;
  std::size_t shownDone_ = 0;
  bool shown_ = false;
};

}  // namespace objcafe::app
