// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace objcafe {

/// An array that grows without moving what it holds: chunk k holds 2^(k + 6) elements, so
/// growing never copies the elements nor holds them twice. A chunk is left as the system
/// gives it until an element is put there, so the room beyond the last element is memory
/// nobody has touched, which a large chunk does not occupy.
template <class T>
class ChunkedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ChunkedArray() = default;
  ChunkedArray(ChunkedArray&&) noexcept = default;
  ChunkedArray& operator=(ChunkedArray&&) noexcept = default;
  ChunkedArray(const ChunkedArray&) = delete;
  ChunkedArray& operator=(const ChunkedArray&) = delete;
  ~ChunkedArray() = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](std::size_t index) { return *slot(index); }
  const T& operator[](std::size_t index) const { return *slot(index); }
  T& back() { return *slot(size_ - 1); }
  const T& back() const { return *slot(size_ - 1); }

  void append(const T& value) {
    if (size_ == capacity_) {
      const std::size_t chunkSize = kFirstChunk << chunks_.size();
      void* memory = std::malloc(chunkSize * sizeof(T));
      if (memory == nullptr) throw std::bad_alloc();
      chunks_.emplace_back(static_cast<T*>(memory));
      capacity_ += chunkSize;
    }
    new (slot(size_++)) T(value);
  }

  /// Drops the elements from `size` on; the chunks stay for the elements to come.
  void truncate(std::size_t size) {
    if (size < size_) size_ = size;
  }

 private:
  static constexpr std::size_t kFirstChunkBits = 6;
  static constexpr std::size_t kFirstChunk = std::size_t{1} << kFirstChunkBits;

  // Element i is element i + 64 of a sequence whose chunk k starts at 2^(k + 6).
  static std::pair<std::size_t, std::size_t> place(std::size_t index) {
    const std::size_t shifted = index + kFirstChunk;
    const std::size_t chunk = std::bit_width(shifted) - 1 - kFirstChunkBits;
    return {chunk, shifted - (kFirstChunk << chunk)};
  }

  T* slot(std::size_t index) const {
    const auto [chunk, offset] = place(index);
    return chunks_[chunk].get() + offset;
  }

  struct Free {
    void operator()(T* chunk) const { std::free(chunk); }
  };
  std::vector<std::unique_ptr<T, Free>> chunks_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace objcafe
