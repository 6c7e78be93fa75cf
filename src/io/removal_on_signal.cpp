// SPDX-License-Identifier: MIT
#include "io/removal_on_signal.hpp"

#include <pthread.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX sigaction, not in <csignal>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <mutex>
#include <string>

#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The handler may only read memory that needs no lock: a fixed table of slots, each
// published by an atomic state once its fields are written.
enum SlotState : int { kFree, kTaken, kPending };
static_assert(std::atomic<int>::is_always_lock_free);

static_assert(std::atomic<long long>::is_always_lock_free);

/// A file to remove (`directory` and `name`) or, with `fd` set, a file to cut to `length`.
struct Slot {
  std::atomic<int> state{kFree};
  int directory = -1;
  std::array<char, 32> name{};
  std::atomic<int> fd{-1};
  std::atomic<long long> length{0};
};

constexpr std::size_t kSlots = 512;
std::array<Slot, kSlots> slots;

std::mutex installation;
std::size_t registered = 0;                                // guarded by `installation`
std::array<struct sigaction, kSignals.size()> previous{};  // written before the handler runs
std::array<bool, kSignals.size()> installed{};             // guarded by `installation`

extern "C" void removePendingFiles(int signalNumber) {
  const int savedErrno = errno;
  for (Slot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) != kPending) continue;
    if (const int fd = slot.fd.load(std::memory_order_acquire); fd >= 0) {
      const long long length = slot.length.load(std::memory_order_acquire);
      if (length > 0) (void)::ftruncate(fd, static_cast<off_t>(length));
    } else {
      ::unlinkat(slot.directory, slot.name.data(), 0);
    }
  }
  // Give the signal back to whoever had it, and let it take its course once this returns.
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == signalNumber) ::sigaction(signalNumber, &previous[i], nullptr);
  }
  ::raise(signalNumber);
  errno = savedErrno;
}

sigset_t heldSignals() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int signalNumber : kSignals) ::sigaddset(&set, signalNumber);
  return set;
}

void installHandler() {
  struct sigaction action {};
  action.sa_handler = removePendingFiles;
  action.sa_mask = heldSignals();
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

SignalsHeld::SignalsHeld() {
  const sigset_t set = heldSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeld::~SignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

namespace {

/// A free slot, taken; throws when there is none.
int takeSlot(const std::string& fileName) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (slots[i].state.compare_exchange_strong(expected, kTaken, std::memory_order_acquire)) {
      return static_cast<int>(i);
    }
  }
  throw IoError::aboutFile(
      "resource exhausted", "openFile", "too many files are being written at once", fileName);
}

/// The slot's fields are written: from now on a signal acts on it.
void publish(int slot) {
  {
    const std::lock_guard<std::mutex> lock(installation);
    if (registered++ == 0) installHandler();
  }
  slots[static_cast<std::size_t>(slot)].state.store(kPending, std::memory_order_release);
}

void release(int slot) {
  slots[static_cast<std::size_t>(slot)].state.store(kFree, std::memory_order_release);
  const std::lock_guard<std::mutex> lock(installation);
  if (--registered == 0) restoreHandlers();
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(int directory, std::string_view name,
                                 const std::string& fileName) {
  if (name.size() >= slots[0].name.size()) {
    throw IoError::aboutFile("invalid argument", "openFile", "temporary name too long", fileName);
  }
  slot_ = takeSlot(fileName);
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot.directory = directory;
  slot.fd.store(-1, std::memory_order_relaxed);
  slot.name.fill('\0');
  name.copy(slot.name.data(), name.size());
  publish(slot_);
}

RemovalOnSignal::~RemovalOnSignal() {
  release(slot_);
}

TruncationOnSignal::TruncationOnSignal(int fd, const std::string& fileName)
    : slot_(takeSlot(fileName)) {
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot.length.store(0, std::memory_order_relaxed);
  slot.fd.store(fd, std::memory_order_relaxed);
  publish(slot_);
}

TruncationOnSignal::~TruncationOnSignal() {
  release(slot_);
}

// NOLINTNEXTLINE(readability-make-member-function-const): it changes what a signal does
void TruncationOnSignal::reach(long long length) {
  slots[static_cast<std::size_t>(slot_)].length.store(length, std::memory_order_release);
}

}  // namespace objcafe::io
