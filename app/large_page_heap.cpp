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
// tenth of a translation; one large page covers 512 small ones. The heap grows in one step
// by room for a translation, which is advised onto large pages; blocks up to kHeapRoom come
// from it rather than from mappings of their own, and every thread allocates there.
namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr int kHeapRoom = 32 << 20;
}  // namespace

void putHeapOnLargePages() {
  if (mallopt(M_ARENA_MAX, 1) == 0 || mallopt(M_MMAP_THRESHOLD, kHeapRoom) == 0
      || mallopt(M_TOP_PAD, kHeapRoom) == 0 || mallopt(M_TRIM_THRESHOLD, 2 * kHeapRoom) == 0) {
    return;
  }
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  void* volatile grows = std::malloc(kLargePage);  // kept, or the pair may be elided
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(grows);
  const std::uintptr_t first = (before + kLargePage - 1) & ~(kLargePage - 1);
  if (after > first) {
    madvise(reinterpret_cast<void*>(first), after - first, MADV_HUGEPAGE);
  }
}

}  // namespace objcafe::app
