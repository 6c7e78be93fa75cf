// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "support/block_sink.hpp"
#include "support/short_copy.hpp"

namespace objcafe {

/// Text being rendered, a name or a punctuation mark at a time: appending is an inline
/// check and a copy. On its own the buffer collects the whole text; given a sink it hands
/// the text on in large blocks, so that a huge module never sits in memory as a whole.
class TextBuffer {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;

  TextBuffer() = default;
  explicit TextBuffer(BlockSink& sink);
  /// Collects the text in `storage`, whose memory it uses again.
  explicit TextBuffer(std::string storage);
  // Holds pointers into its own storage.
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Inline at every call: most calls put a name of a few bytes, where a call costs more.
  [[gnu::always_inline]] void put(std::string_view text) {
    const std::size_t size = text.size();
    if (size > static_cast<std::size_t>(end_ - next_)) {
      putBeyondRoom(text);
      return;
    }
    copyShort(text.data(), size, next_);
    next_ += size;
  }
  void put(char c) {
    if (next_ == end_) makeRoom(1);
    *next_++ = c;
  }

  /// A number in decimal, with a minus sign when negative.
  void put(std::int32_t number) {
    constexpr std::size_t kLongest = 11;  // "-2147483648"
    if (static_cast<std::size_t>(end_ - next_) < kLongest) makeRoom(kLongest);
    next_ = std::to_chars(next_, end_, number).ptr;
  }

  /// A whole block of text rendered elsewhere: given a sink, handed on as it is.
  void putRendered(std::string_view block);

  /// Called between small pieces of text: hands a full block to the sink.
  void checkpoint() {
    if (used() >= drainAt_) drain();
  }

  /// Hands whatever is left to the sink.
  void finish();

  /// The whole text, when there is no sink.
  std::string take() &&;

  /// How many bytes are not yet handed to the sink.
  std::size_t pending() const { return used(); }
  /// Keeps only the first `bytes` of those not yet handed on.
  void keepPending(std::size_t bytes) { next_ = begin_ + std::min(bytes, used()); }

  /// The text so far, when there is no sink.
  std::string_view text() const { return {begin_, used()}; }
  /// Forgets the text so far, keeping its memory, when there is no sink.
  void clear() { next_ = begin_; }

 private:
  std::size_t used() const { return static_cast<std::size_t>(next_ - begin_); }
  /// A text longer than the room left: given a sink, a text of a block or more is handed on
  /// as it is rather than copied into a buffer grown to hold it.
  void putBeyondRoom(std::string_view text);
  void makeRoom(std::size_t size);
  /// Given a sink: what is pending, then `text` as it is.
  void handOn(std::string_view text);
  void drain();

  // Without a sink the text is collected in a string, whose size is the capacity. With one
  // it passes through a block taken whole but left as the system gives it, so that only
  // the pages the text reaches are touched, and growing never copies it.
  std::string storage_;
  std::unique_ptr<char[]> block_;  // NOLINT(modernize-avoid-c-arrays): left uninitialised
  char* begin_ = storage_.data();  // the text is [begin_, next_), the room [next_, end_)
  char* next_ = begin_;
  char* end_ = next_;
  BlockSink* sink_ = nullptr;
  std::size_t drainAt_ = SIZE_MAX;
};

}  // namespace objcafe
