// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "writers/text_buffer.hpp"

namespace objcafe::io {

/// Hands blocks on to another sink from a thread of its own, one block behind: the system
/// copies a block into its file while the caller makes the next. A block is copied to be
/// handed on, unless it is longer than a few buffers' worth, which is handed on at once, as
/// it is, on the caller's thread. A failure of the other sink is thrown by the next call
/// here, write or wait. Where no thread can be started, every block is handed on at once.
/// Each costs two buffers of up to kLongestCopied bytes and, once a block is handed on, a
/// thread.
class WriteBehind final : public writers::BlockSink {
 public:
  explicit WriteBehind(writers::BlockSink& target) : target_(target) {}
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  ~WriteBehind() = default;

  void write(std::string_view block) override;
  /// Hands the first `size` bytes of `block` on whatever their number, without copying
  /// them: the caller gets back in `block` the memory of a block handed on before.
  void handOver(std::string& block, std::size_t size);
  /// Returns once every block is with the other sink; throws what it threw.
  void wait();

 private:
  static constexpr std::size_t kLongestCopied = writers::TextBuffer::kBlockSize * 2;

  void waitForIdle(std::unique_lock<std::mutex>& lock);
  void start();
  void run(const std::stop_token& stop);

  writers::BlockSink& target_;
  std::mutex mutex_;
  std::condition_variable_any handed_;
  std::string copy_;     // the caller's copy of the next block
  std::string pending_;  // the block being handed on, its first pendingSize_ bytes, while full_
  std::size_t pendingSize_ = 0;
  bool full_ = false;
  std::exception_ptr failure_;
  bool alone_ = false;   // no thread could be started
  std::jthread thread_;  // last: stopped and joined before anything it uses goes
};

}  // namespace objcafe::io
