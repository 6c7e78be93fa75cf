// SPDX-License-Identifier: MIT
// Every large block the translator allocates starts on a 2 MiB boundary and is advised onto
// large pages. A plain allocation starts anywhere, and the part of it before its first
// large-page boundary and after its last one is faulted in 4 KiB at a time; with a dozen
// lists the size of a big module, that was a quarter of all page faults. Sanitizer builds
// keep their own allocation functions.

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) \
    || __has_feature(memory_sanitizer) || __has_feature(hwaddress_sanitizer)
#define OBJCAFE_SANITIZED_ALLOCATION 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_HWADDRESS__)
#define OBJCAFE_SANITIZED_ALLOCATION 1
#endif

#ifndef OBJCAFE_SANITIZED_ALLOCATION

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

namespace {

void* allocate(std::size_t size) {
  if (size < 2 * kLargePage) return std::malloc(size == 0 ? 1 : size);
  void* block = nullptr;
  if (::posix_memalign(&block, kLargePage, size) != 0) return nullptr;
  ::madvise(block, size & ~(kLargePage - 1), MADV_HUGEPAGE);
  return block;
}

}  // namespace

void* operator new(std::size_t size) {
  for (;;) {
    if (void* block = allocate(size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

// Both kinds of block come from the C allocator.
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

#endif
