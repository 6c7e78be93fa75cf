// SPDX-License-Identifier: MIT
#include "app/progress.hpp"

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX sigaction, not in <csignal>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

namespace objcafe::app {
namespace {

// Back to the line's start, and clear it to its end.
constexpr std::string_view kErase = "\r\x1b[K";

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the handler reads: the descriptor of the line shown, or -1 when none is.
std::atomic<int> shownOn{-1};
static_assert(std::atomic<int>::is_always_lock_free);
std::array<struct sigaction, kSignals.size()> previous{};  // written before the handler runs
std::array<bool, kSignals.size()> installed{};

extern "C" void eraseOnSignal(int signalNumber) {
  const int savedErrno = errno;
  const int fd = shownOn.exchange(-1);
  if (fd >= 0) (void)!::write(fd, kErase.data(), kErase.size());
  // Give the signal back to whoever had it, and let it take its course once this returns.
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == signalNumber) ::sigaction(signalNumber, &previous[i], nullptr);
  }
  ::raise(signalNumber);
  errno = savedErrno;
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = eraseOnSignal;
  ::sigemptyset(&action.sa_mask);
  for (const int signalNumber : kSignals) ::sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], nullptr, &previous[i]);
    // nohup and the like ignore a signal on purpose: it must not end the run now.
    installed[i] = previous[i].sa_handler != SIG_IGN;  // NOLINT(*-union-access)
    if (installed[i]) ::sigaction(kSignals[i], &action, nullptr);
  }
}

void restoreHandlers() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (installed[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
    installed[i] = false;
  }
}

}  // namespace

Progress::Progress(std::FILE* terminal, bool enabled, std::size_t total, std::uint64_t totalBytes,
                   Clock::duration delay)
    : terminal_(terminal),
      enabled_(enabled),
      total_(total),
      totalBytes_(totalBytes),
      showFrom_(Clock::now() + delay) {
  if (enabled_) installHandlers();
}

Progress::~Progress() {
  erase();
  if (enabled_) restoreHandlers();
}

void Progress::update(std::size_t done, std::uint64_t bytesDone, Clock::time_point now) {
  if (!enabled_ || now < showFrom_) return;
  std::string line =
      "objcafe: " + std::to_string(done) + " of " + std::to_string(total_) + " files done";
  if (totalBytes_ > 0) {
    // Whole megabytes from 10 MB on, else kilobytes.
    const bool megabytes = totalBytes_ >= 10U << 20U;
    const std::uint64_t scale = megabytes ? 1U << 20U : 1U << 10U;
    line += ", " + std::to_string(std::min(bytesDone, totalBytes_) / scale) + " of "
            + std::to_string(totalBytes_ / scale) + (megabytes ? " MB" : " kB") + " read";
  }
  if (shown_ && line == shownLine_) return;
  const std::string shown = "\r" + line + "\x1b[K";
  shownOn.store(-1);
  std::fputs(shown.c_str(), terminal_);
  std::fflush(terminal_);
  shownOn.store(::fileno(terminal_));
  shown_ = true;
  shownLine_ = std::move(line);
}

void Progress::erase() {
  if (!shown_) return;
  shownOn.store(-1);
  std::fputs(kErase.data(), terminal_);
  std::fflush(terminal_);
  shown_ = false;
}

}  // namespace objcafe::app
