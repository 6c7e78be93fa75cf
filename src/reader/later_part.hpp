// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

#include "reader/module_builder.hpp"

namespace objcafe::reader {

/// What reading the declarations of a module from some offset on gave.
struct LaterPartResult {
  /// Read up to and including the end keyword; otherwise failed or given up.
  bool complete = false;
  /// Where the end keyword ended.
  std::size_t end = 0;
  /// Its nodes and declarations, when complete.
  std::unique_ptr<ModuleBuilder> module;
  /// The element that failed, when one did.
  ModuleBuilder::FailedElement failed;
};

/// The declarations of a big module's later part, read on another thread while the
/// earlier part is read. The earlier reading takes the result only when it reaches the
/// very offset the later part started from after a whole element: elements are read the
/// same whatever came before them, so the result is then exactly what reading on would
/// give. Otherwise it gives the later part up.
class LaterPart {
 public:
  LaterPart() = default;
  LaterPart(const LaterPart&) = delete;
  LaterPart& operator=(const LaterPart&) = delete;
  ~LaterPart() { giveUp(); }

  /// Runs `read(from, stop)` on another thread; without a thread to run it on, nothing.
  template <class Read>
  void start(std::size_t from, Read read) {
    try {
      result_ = std::async(std::launch::async, read, from, std::cref(stop_));
      from_ = from;
    } catch (const std::system_error&) {
      // No thread to be had: everything is read in order instead.
    } catch (const std::bad_alloc&) {
    }
  }

  bool started() const { return result_.valid(); }
  std::size_t from() const { return from_; }

  /// Waits for the result.
  LaterPartResult take() { return result_.get(); }

  /// Asks the reading to stop and waits for it; what it read is dropped.
  void giveUp() {
    if (!result_.valid()) return;
    stop_.store(true, std::memory_order_relaxed);
    result_.wait();
    result_ = {};
  }

 private:
  std::size_t from_ = 0;
  std::atomic<bool> stop_{false};
  std::future<LaterPartResult> result_;
};

/// Where to read a later part of `text` from, for a module big enough to gain from it: just
/// after a " . " near the middle, which ends a declaration in every well-formed module.
/// Zero when there is no such place or the module is small.
inline std::size_t laterPartStart(std::string_view text, std::size_t minimumSize) {
  if (text.size() < minimumSize) return 0;
  auto isLayout = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  for (std::size_t dot = text.find('.', text.size() / 2 + 1);
       dot != std::string_view::npos && dot + 1 < text.size(); dot = text.find('.', dot + 1)) {
    if (isLayout(text[dot - 1]) && isLayout(text[dot + 1])) return dot + 1;
  }
  return 0;
}

}  // namespace objcafe::reader
