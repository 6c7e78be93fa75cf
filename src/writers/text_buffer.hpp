#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace objcafe::writers {

/// Where the file writers send rendered text, block by block.
class BlockSink {
 public:
  virtual void write(std::string_view block) = 0;

 protected:
  ~BlockSink() = default;
};

/// Text being rendered. On its own it collects the whole text; given a sink it hands the text
/// on in large blocks, so that a huge module never sits in memory as a whole.
class TextBuffer {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  TextBuffer() = default;
  explicit TextBuffer(BlockSink& sink) : sink_(&sink), drainAt_(kBlockSize) {
    text_.reserve(kBlockSize + kBlockSize / 4);
  }

  void put(std::string_view text) { text_.append(text); }
  void put(char c) { text_.push_back(c); }

  /// Called between small pieces of text: hands a full block to the sink.
  void checkpoint() {
    if (text_.size() >= drainAt_) drain();
  }

  /// Hands whatever is left to the sink.
  void finish() {
    if (sink_ != nullptr) drain();
  }

  std::string take() && { return std::move(text_); }

 private:
  void drain() {
    sink_->write(text_);
    text_.clear();
  }

  std::string text_;
  BlockSink* sink_ = nullptr;
  std::size_t drainAt_ = SIZE_MAX;
};

}  // namespace objcafe::writers
