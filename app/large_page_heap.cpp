// SPDX-License-Identifier: MIT
#include "app/large_page_heap.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace objcafe::app {

// A translation's memory is a few blocks and tables of a few MB, touched once each. Where
// every fresh small page costs a trap (on a virtual machine, as many are) those traps are a
// tenth of a translation; one large page covers 512 small ones. The heap grows once by room
// for a translation, which is advised onto large pages and kept; blocks up to that size
// come from it rather than from mappings of their own, and every thread allocates there.
// Under a memory limit too tight for that room the heap grows as it would have.
namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr int kHeapRoom = 32 << 20;
}  // namespace

void putHeapOnLargePages() {
  if (mallopt(M_ARENA_MAX, 1) == 0 || mallopt(M_MMAP_THRESHOLD, kHeapRoom) == 0
      || mallopt(M_TRIM_THRESHOLD, 2 * kHeapRoom) == 0) {
    return;
  }
  auto* const before = static_cast<char*>(sbrk(0));
  // Just under the threshold, so that it comes from the heap; freed, it stays there.
  void* volatile room = std::malloc(kHeapRoom - kLargePage);  // kept, or the pair may be elided
  if (room == nullptr) return;
  auto* const after = static_cast<char*>(sbrk(0));
  std::free(room);
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(before) % kLargePage;
  char* const first = before + (misalignment == 0 ? 0 : kLargePage - misalignment);
  if (after > first) madvise(first, static_cast<std::size_t>(after - first), MADV_HUGEPAGE);
}

}  // namespace objcafe::app
