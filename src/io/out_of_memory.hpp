// SPDX-License-Identifier: MIT
#pragma once

#include <new>
#include <string>
#include <utility>

#include "objcafe/io_error.hpp"

namespace objcafe::io {

/// Runs `work` and gives its result; an allocation failure inside it becomes the IoError
/// "resource exhausted" naming `action` and `file`, so the report says what ran short.
/// Should even that report find no memory, std::bad_alloc passes on.
template <class Work>
decltype(auto) reportingOutOfMemory(const char* action, const std::string& file, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    throw IoError::aboutFile("resource exhausted", action, "out of memory", file);
  }
}

}  // namespace objcafe::io
