// SPDX-License-Identifier: MIT
#include "io/write_behind.hpp"

#include <utility>

#include "io/removal_on_signal.hpp"

namespace objcafe::io {

void WriteBehind::handOver(std::string& block, std::size_t size) {
  if (size == 0) return;
  if (alone_) {
    target_.write(std::string_view(block).substr(0, size));
    return;
  }
  {
    std::unique_lock lock(mutex_);
    waitForIdle(lock);
    std::swap(pending_, block);
    pendingSize_ = size;
    full_ = true;
  }
  if (!thread_.joinable()) start();
  handed_.notify_all();
}

void WriteBehind::wait() {
  std::unique_lock lock(mutex_);
  waitForIdle(lock);
}

void WriteBehind::waitForIdle(std::unique_lock<std::mutex>& lock) {
  handed_.wait(lock, [this] { return !full_; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WriteBehind::start() {
  try {
    // The signals that remove a run's files go on reaching the caller's thread, as without
    // this one.
    const SignalsHeld held;
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    return;
  } catch (...) {  // NOLINT(bugprone-empty-catch): without a thread, blocks are written here
  }
  alone_ = true;
  const std::lock_guard lock(mutex_);
  full_ = false;
  // Thrown by the next call, as if the block had been handed on: the caller's block has
  // changed already.
  try {
    target_.write(std::string_view(pending_).substr(0, pendingSize_));
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void WriteBehind::run(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (handed_.wait(lock, stop, [this] { return full_; })) {
    lock.unlock();
    std::exception_ptr failure;
    try {
      target_.write(std::string_view(pending_).substr(0, pendingSize_));
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    full_ = false;
    handed_.notify_all();
  }
}

}  // namespace objcafe::io
