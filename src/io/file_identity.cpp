// SPDX-License-Identifier: MIT
#include "io/file_identity.hpp"

#include "io/errno_kind.hpp"

namespace objcafe::io {
namespace {

// Detects whether an open file was altered between two moments, by comparing fstat results. A
// reader takes identityOf before reading and calls requireUnchanged afterwards with the same
// descriptor, which throws on a difference.
bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool operator==(const FileIdentity& a, const FileIdentity& b) {
  // The status change time also moves when a program sets the modification time back, so such a
  // write still shows.
  return a.device == b.device && a.inode == b.inode && a.size == b.size
         && sameTime(a.modified, b.modified) && sameTime(a.changed, b.changed);
}

FileIdentity identityOf(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

FileIdentity identityOf(int fd, const std::string& name) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    // Saved at once, before building the error can overwrite errno.
    const int error = errno;
    throw fileError(error, "readFile", name);
  }
  return identityOf(status);
}

IoError inputChanged(const std::string& name) {
  return IoError::aboutFile("input changed while it was read", "readFile",
                            "another program wrote to the file during the run", name);
}

void requireUnchanged(int fd, const FileIdentity& before, const std::string& name) {
  if (!(identityOf(fd, name) == before)) throw inputChanged(name);
}

}  // namespace objcafe::io
