// SPDX-License-Identifier: MIT
#include "support/text_buffer.hpp"

#include <algorithm>
#include <utility>

namespace objcafe {

TextBuffer::TextBuffer(BlockSink& sink) : sink_(&sink), drainAt_(kBlockSize) {}

TextBuffer::TextBuffer(std::string storage) : storage_(std::move(storage)) {
  storage_.resize(storage_.capacity());
  begin_ = next_ = storage_.data();
  end_ = next_ + storage_.size();
}

void TextBuffer::finish() {
  if (sink_ != nullptr) drain();
}

std::string TextBuffer::take() && {
  if (block_ != nullptr) storage_.assign(begin_, used());  // a sink's text not yet handed on
  storage_.resize(used());
  begin_ = next_ = end_ = nullptr;
  return std::move(storage_);
}

void TextBuffer::putRendered(std::string_view block) {
  if (sink_ == nullptr) {
    put(block);
    return;
  }
  handOn(block);
}

void TextBuffer::putBeyondRoom(std::string_view text) {
  if (sink_ != nullptr && text.size() >= kBlockSize) {
    handOn(text);
    return;
  }
  makeRoom(text.size());
  std::memcpy(next_, text.data(), text.size());
  next_ += text.size();
}

// Given a sink, the buffer holds a block and a quarter, and is handed on once that is full:
// a short text touches little memory, a long one no more than that.
void TextBuffer::makeRoom(std::size_t size) {
  const std::size_t kept = used();
  if (sink_ == nullptr) {
    storage_.resize(std::max({storage_.size() * 2, kept + size, std::size_t{256}}));
    begin_ = storage_.data();
  } else {
    constexpr std::size_t kCapacity = kBlockSize + kBlockSize / 4;
    if (kept != 0 && kept + size > kCapacity) {
      drain();
      if (next_ + size <= end_) return;
    }
    const std::size_t capacity = std::max(kCapacity, used() + size);
    auto block = std::make_unique_for_overwrite<char[]>(capacity);  // NOLINT: see block_
    std::memcpy(block.get(), begin_, used());
    next_ = block.get() + used();
    begin_ = block.get();
    block_ = std::move(block);
    end_ = begin_ + capacity;
    return;
  }
  next_ = begin_ + kept;
  end_ = begin_ + storage_.size();
}

void TextBuffer::handOn(std::string_view text) {
  if (used() != 0) drain();
  sink_->write(text);
}

void TextBuffer::drain() {
  sink_->write(std::string_view(begin_, used()));
  next_ = begin_;
}

}  // namespace objcafe
