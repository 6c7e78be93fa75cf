// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace objcafe::app {

/// A one-line display of the work done, on a terminal, for work that takes a while: the
/// files done and, when the inputs' sizes are known, the bytes read of them. It appears once
/// the work has lasted `delay`, and is erased before anything else is printed to the
/// terminal, when the work ends, and when a signal (Ctrl-C) ends the program.
class Progress {
 public:
  using Clock = std::chrono::steady_clock;

  /// Shows nothing unless `enabled` (standard error is a terminal). `totalBytes` is the
  /// size of the inputs, 0 when unknown.
  Progress(std::FILE* terminal, bool enabled, std::size_t total, std::uint64_t totalBytes = 0,
           Clock::duration delay = std::chrono::seconds(1));
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress();

  /// `done` files are finished, and `bytesDone` bytes of the inputs read; redraws the line
  /// when it is due.
  void update(std::size_t done, std::uint64_t bytesDone = 0, Clock::time_point now = Clock::now());
  /// Removes the line, if shown.
  void erase();

 private:
  std::FILE* terminal_;
  bool enabled_;
  std::size_t total_;
  std::uint64_t totalBytes_;
  Clock::time_point showFrom_;
  std::string shownLine_;
  bool shown_ = false;
};

}  // namespace objcafe::app
