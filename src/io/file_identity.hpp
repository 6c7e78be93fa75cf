// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "objcafe/io_error.hpp"

namespace objcafe::io {

/// What tells one state of a file from another: which file it is, its size, and when its
/// content and its status last changed. Two equal identities taken before and after
/// reading mean nobody wrote to the file in between, as far as the file system can tell.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  friend bool operator==(const FileIdentity& a, const FileIdentity& b);
};

/// The identity recorded in `status`.
FileIdentity identityOf(const struct stat& status);

/// The identity of the open file `fd`; throws IoError (action "readFile", naming `name`)
/// when it cannot be had.
FileIdentity identityOf(int fd, const std::string& name);

/// The failure of an input that changed while it was read: "input changed while it was
/// read", action "readFile", naming `name`.
IoError inputChanged(const std::string& name);

/// Throws inputChanged(name) unless the open file `fd` still has the identity `before`.
void requireUnchanged(int fd, const FileIdentity& before, const std::string& name);

}  // namespace objcafe::io
