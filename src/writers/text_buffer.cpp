// SPDX-License-Identifier: MIT
#include "writers/text_buffer.hpp"

#include <algorithm>
#include <utility>

namespace objcafe::writers {

TextBuffer::TextBuffer(BlockSink& sink) : sink_(&sink), drainAt_(kBlockSize) {}

TextBuffer::TextBuffer(std::string storage) : storage_(std::move(storage)) {
  storage_.resize(storage_.capacity());
  next_ = storage_.data();
  end_ = next_ + storage_.size();
}

void TextBuffer::finish() {
  if (sink_ != nullptr) drain();
}

std::string TextBuffer::take() && {
  storage_.resize(used());
  next_ = end_ = nullptr;
  return std::move(storage_);
}

void TextBuffer::putRendered(std::string_view block) {
  if (sink_ == nullptr) {
    put(block);
    return;
  }
  if (used() != 0) drain();
  sink_->write(block);
}

// Given a sink, the buffer grows as the text does up to a block and a quarter, and is handed
// on once that is full: a short text touches little memory, a long one no more than that.
void TextBuffer::makeRoom(std::size_t size) {
  constexpr std::size_t kCapacity = kBlockSize + kBlockSize / 4;
  if (sink_ != nullptr && used() != 0 && used() + size > kCapacity) {
    drain();
    if (size <= storage_.size()) return;
  }
  const std::size_t kept = used();
  std::size_t capacity = std::max({storage_.size() * 2, kept + size, std::size_t{256}});
  if (sink_ != nullptr) capacity = std::max(std::min(capacity, kCapacity), kept + size);
  storage_.resize(capacity);
  next_ = storage_.data() + kept;
  end_ = storage_.data() + storage_.size();
}

void TextBuffer::drain() {
  sink_->write(std::string_view(storage_.data(), used()));
  next_ = storage_.data();
}

}  // namespace objcafe::writers
