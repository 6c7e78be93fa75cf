// SPDX-License-Identifier: MIT
#include "app/progress.hpp"

namespace objcafe::app {

Progress::Progress(std::FILE* terminal, bool enabled, std::size_t total, Clock::duration delay)
    : terminal_(terminal), enabled_(enabled), total_(total), showFrom_(Clock::now() + delay) {}

void Progress::update(std::size_t done, Clock::time_point now) {
  if (!enabled_ || now < showFrom_ || (shown_ && done == shownDone_)) return;
  const std::string line =
      "\robjcafe: " + std::to_string(done) + " of " + std::to_string(total_) + " files done\x1b[K";
  std::fputs(line.c_str(), terminal_);
  std::fflush(terminal_);
  shown_ = true;
  shownDone_ = done;
}

void Progress::erase() {
  if (!shown_) return;
  // Back to the line's start, and clear it to its end.
  std::fputs("\r\x1b[K", terminal_);
  std::fflush(terminal_);
  shown_ = false;
}

}  // namespace objcafe::app
