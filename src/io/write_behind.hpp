// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "writers/text_buffer.hpp"

namespace objcafe::io {

/// Hands blocks on to another sink from a thread of its own, one block behind: the other
/// sink takes in a block while the caller makes the next. A block changes hands whole, not
/// copied. A failure of the other sink is thrown by the next call here, handOver or wait.
/// Where no thread can be started, every block is handed on at once. Costs, once a block is
/// handed on, a thread.
class WriteBehind {
 public:
  explicit WriteBehind(writers::BlockSink& target) : target_(target) {}
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  ~WriteBehind() = default;

  /// Hands the first `size` bytes of `block` on. The caller gets back in `block` memory to
  /// make the next in: that of a block handed on before, which may be an empty string, or
  /// its own.
  void handOver(std::string& block, std::size_t size);
  /// Returns once every block is with the other sink; throws what it threw.
  void wait();

 private:
  void waitForIdle(std::unique_lock<std::mutex>& lock);
  void start();
  void run(const std::stop_token& stop);

  writers::BlockSink& target_;
  std::mutex mutex_;
  std::condition_variable_any handed_;
  std::string pending_;  // the block being handed on, its first pendingSize_ bytes, while full_
  std::size_t pendingSize_ = 0;
  bool full_ = false;
  std::exception_ptr failure_;
  bool alone_ = false;   // no thread could be started
  std::jthread thread_;  // last: stopped and joined before anything it uses goes
};

}  // namespace objcafe::io
