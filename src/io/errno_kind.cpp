// SPDX-License-Identifier: MIT
#include "io/errno_kind.hpp"

#include <array>
#include <cerrno>
#include <cstring>

namespace objcafe::io {
namespace {

// strerror_r comes in two flavours, chosen by the C library's feature macros: the POSIX one
// fills the buffer and returns 0, the GNU one returns the text, which may be a constant.
[[maybe_unused]] std::string reasonFrom(int result, const char* buffer) {
  return result == 0 ? std::string(buffer) : std::string("Unknown error");
}
[[maybe_unused]] std::string reasonFrom(const char* result, const char*) {
  return std::string(result);
}

}  // namespace

std::string errnoKind(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
      return "does not exist";
    case EACCES:
    case EPERM:
    case EROFS:
      return "permission denied";
    case EEXIST:
      return "already exists";
    case EISDIR:
      return "is a directory";
    case EBUSY:
    case ETXTBSY:
      return "resource busy";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
      return "resource exhausted";
    case ENAMETOOLONG:
      return "name too long";
    case ELOOP:
      return "too many links";
    case EINVAL:
      return "invalid argument";
    case EPIPE:
      return "resource vanished";
    case EINTR:
      return "interrupted";
    default:
      return "failed";
  }
}

std::string errnoReason(int errorNumber) {
  // strerror may share one buffer between threads; strerror_r writes into ours.
  std::array<char, 256> buffer{};
  return reasonFrom(::strerror_r(errorNumber, buffer.data(), buffer.size()), buffer.data());
}

IoError fileError(int errorNumber, const char* action, const std::string& file) {
  return IoError::aboutFile(errnoKind(errorNumber), action, errnoReason(errorNumber), file);
}

}  // namespace objcafe::io
