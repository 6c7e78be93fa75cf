// SPDX-License-Identifier: MIT
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>

#include "objcafe/translate.hpp"

namespace objcafe {
namespace {

// At the most, one translation holds its input, its three set-aside parts, and for its output
// a look at the name, the directory, the new file and the list of open descriptors.
constexpr rlim_t kDescriptorsPerTranslation = 8;
// The standard streams and what the caller itself keeps open.
constexpr rlim_t kDescriptorsKept = 8;
// A translation holds at most four of the 512 places for files to remove on a signal.
constexpr std::size_t kMostAtOnce = 128;

}  // namespace

std::size_t mostTranslationsAtOnce() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return kMostAtOnce;
  }
  const rlim_t spare = limit.rlim_cur > kDescriptorsKept ? limit.rlim_cur - kDescriptorsKept : 0;
  return std::clamp<std::size_t>(
      static_cast<std::size_t>(spare / kDescriptorsPerTranslation), 1, kMostAtOnce);
}

}  // namespace objcafe
