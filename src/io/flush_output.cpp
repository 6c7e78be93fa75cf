// SPDX-License-Identifier: MIT
#include <cerrno>
#include <ostream>
#include <string>

#include "io/errno_kind.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe {

void flushOutput(std::ostream& stream, const std::string& handle) {
  errno = 0;
  stream.flush();
  if (!stream) {
    // The stream keeps no error number of its own; errno is the best account there is.
    int errorNumber = errno;
    std::string reason = errorNumber != 0 ? io::errnoReason(errorNumber) : "";
    throw IoError(
        errorNumber != 0 ? io::errnoKind(errorNumber) : "failed", "flush", handle, reason, "");
  }
}

}  // namespace objcafe
