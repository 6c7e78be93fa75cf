// SPDX-License-Identifier: MIT
#include "io/spool_file.hpp"

#include <fcntl.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX mkostemp, not in <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "io/errno_kind.hpp"
#include "io/pause_point.hpp"
#include "io/removal_on_signal.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

constexpr std::size_t kCopyBlock = std::size_t{1} << 18;

[[noreturn]] void fail(int error, const char* action, const std::string& fileName) {
  throw IoError::aboutFile(errnoKind(error), action, errnoReason(error), fileName);
}

/// A new file in `directory` that no name leads to; -1, with errno set, when refused.
int createUnnamed(const std::string& directory) {
  if (!testHooks.namedTemporaryOnly) {
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  }
  // A file system without unnamed files: a named one, unlinked at once, with no signal
  // in between that could leave it behind.
  std::string name = directory + "/.objcafe-spool-XXXXXX";
  const SignalsHeld held;
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace

SpoolFile::SpoolFile(std::string directory, const std::string& fileName)
    : directory_(std::move(directory)), fileName_(fileName) {}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0) ::close(fd_);
}

void SpoolFile::write(std::string_view block) {
  if (fd_ < 0) {
    fd_ = createUnnamed(directory_);
    const int error = errno;
    // A directory that takes no new files, where the output is written in place: the
    // system's directory for temporary files will do.
    if (fd_ < 0 && (error == EACCES || error == EPERM || error == EROFS)) {
      std::error_code ignored;
      const std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
      if (!temporary.empty()) fd_ = createUnnamed(temporary.string());
    }
    if (fd_ < 0) fail(error, "openFile", fileName_);
  }
  while (!block.empty()) {
    const ssize_t written = ::pwrite(fd_, block.data(), block.size(), static_cast<off_t>(size_));
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno, "writeFile", fileName_);
    }
    block.remove_prefix(static_cast<std::size_t>(written));
    size_ += static_cast<std::uint64_t>(written);
  }
}

void SpoolFile::truncate(std::uint64_t size) {
  size = std::min(size, size_);
  if (fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    fail(errno, "writeFile", fileName_);
  }
  size_ = size;
}

void SpoolFile::copyTo(writers::TextBuffer& out) const {
  if (size_ == 0) return;
  std::string block(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, size_)), '\0');
  for (std::uint64_t done = 0; done < size_;) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size_ - done));
    const ssize_t got = ::pread(fd_, block.data(), wanted, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno, "readFile", fileName_);
    // The file is this process's own and unnamed: it cannot have become shorter.
    if (got == 0) fail(EIO, "readFile", fileName_);
    out.putRendered(std::string_view(block.data(), static_cast<std::size_t>(got)));
    done += static_cast<std::uint64_t>(got);
  }
}

}  // namespace objcafe::io
