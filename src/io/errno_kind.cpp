// SPDX-License-Identifier: MIT
#include "io/errno_kind.hpp"

#include <cerrno>
#include <cstring>

namespace objcafe::io {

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
    case ELOOP:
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
  // strerror_r comes in two flavours; strerror is enough here with a single thread.
  return std::strerror(errorNumber);
}

}  // namespace objcafe::io
