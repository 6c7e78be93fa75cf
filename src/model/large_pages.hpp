// SPDX-License-Identifier: MIT
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

namespace objcafe {

/// Gives `advice` for the whole pages of `page` bytes (a power of two) inside
/// [data, data + bytes).
inline void adviseWholePages(void* data, std::size_t bytes, std::uintptr_t page, int advice) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + bytes) & ~(page - 1);
  if (end > begin) ::madvise(static_cast<char*>(data) + (begin - start), end - begin, advice);
}

/// Asks for large pages over the whole 2 MiB pages inside [data, data + bytes). Where this
/// runs, faulting fresh memory in page by page is a large part of reading a big module.
inline void adviseLargePages(void* data, std::size_t bytes) {
  constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
  if (bytes < 2 * kLarge) return;  // no whole large page inside, or not worth a system call
  adviseWholePages(data, bytes, kLarge, MADV_HUGEPAGE);
}

/// Hands the whole pages inside [data, data + bytes) back to the system: memory that is
/// never read again, freed before its owner is.
inline void releaseWholePages(void* data, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  adviseWholePages(data, bytes, page, MADV_DONTNEED);
}

/// Reserves room for `count` elements of a vector, on large pages: the advice is given
/// before anything is written there, since a page faulted in small stays small. When
/// address space is short the vector keeps what it has and grows as needed instead.
template <class Vector>
void reserveOnLargePages(Vector& vector, std::size_t count) {
  if (count <= vector.capacity()) return;
  try {
    Vector larger;
    larger.reserve(count);
    adviseLargePages(larger.data(), larger.capacity() * sizeof(typename Vector::value_type));
    larger.insert(larger.end(), std::make_move_iterator(vector.begin()),
                  std::make_move_iterator(vector.end()));
    vector.swap(larger);
  } catch (const std::bad_alloc&) {
  }
}

/// Room for one more element: the vector doubles as push_back would, on large pages.
template <class Vector>
void roomForOneMore(Vector& vector) {
  if (vector.size() == vector.capacity())
    reserveOnLargePages(vector, std::max<std::size_t>(16, 2 * vector.capacity()));
}

}  // namespace objcafe
