// SPDX-License-Identifier: MIT
#include "io/spool_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "io/errno_kind.hpp"
#include "io/pause_point.hpp"
#include "io/removal_on_signal.hpp"
#include "io/temporary_name.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

// Keeps text in a temporary file that the first append creates and that has no name once it is in
// use. size_ is both the length of the text and the place of the next write: blocks go in with
// pwrite and come out with pread, so the descriptor's own file position plays no part. write
// stores the first IoError in failure_ and append throws it; copyTo rethrows a stored one before
// it hands anything on.
constexpr std::size_t kCopyBlock = std::size_t{1} << 18;

[[noreturn]] void fail(int error, const char* action, const std::string& fileName) {
  throw fileError(error, action, fileName);
}

/// A new file in `directory` that no name leads to; -1, with errno set, when refused.
int createUnnamed(const std::string& directory, const std::string& fileName) {
  if (!testHooks.namedTemporaryOnly) {
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only these three errors lead on to the named file; another one, such as EACCES, goes back to
    // the caller in errno.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  }
  // A file system without unnamed files: a named one, unlinked at once, and removed by a
  // signal that comes in between, whichever thread takes it.
  const int directoryFd = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd < 0) return -1;
  int fd = -1;
  // Starts as EEXIST to enter the loop; a name already in use brings a fresh one, up to 100 times,
  // and any other result ends it.
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    const std::string name = temporaryName();
    const SignalsHeld held;
    // Declared after `held`, so destroyed before it: the slot is given up while this thread still
    // holds the signals back.
    std::optional<RemovalOnSignal> removal;
    try {
      removal.emplace(directoryFd, name, fileName);
    } catch (...) {
      ::close(directoryFd);
      throw;
    }
    // Registered before it exists, the file has no moment in which a signal would miss it. O_EXCL
    // refuses a name in use instead of opening that file.
    fd = ::openat(directoryFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    error = fd < 0 ? errno : 0;
    if (fd >= 0 && ::unlinkat(directoryFd, name.c_str(), 0) != 0) {
      error = errno;
      ::close(fd);
      fd = -1;
    }
  }
  ::close(directoryFd);
  // Set last, because the calls since the failure may have changed errno.
  errno = error;
  return fd;
}

}  // namespace

std::string temporaryDirectory() {
  std::error_code error;
  // On failure the path comes back empty, and "/tmp" takes its place.
  std::string directory = std::filesystem::temp_directory_path(error).string();
  return directory.empty() ? "/tmp" : directory;
}

SpoolFile::SpoolFile(std::string directory) : directory_(std::move(directory)) {}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0) ::close(fd_);
}

void SpoolFile::write(std::string_view block) {
  // The first failure stays the one reported, and no later block lands after a gap.
  if (failure_) return;
  try {
    append(block);
  } catch (const IoError&) {
    failure_ = std::current_exception();
  }
}

void SpoolFile::append(std::string_view block) {
  if (fd_ < 0) {
    fd_ = createUnnamed(directory_, directory_);
    if (fd_ < 0) fail(errno, "openFile", directory_);
  }
  while (!block.empty()) {
    const ssize_t written = ::pwrite(fd_, block.data(), block.size(), static_cast<off_t>(size_));
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno, "writeFile", directory_);
    }
    // pwrite may take less than it was given: if 4 of 10 bytes go in at 100, size_ becomes 104 and
    // the other 6 follow there.
    block.remove_prefix(static_cast<std::size_t>(written));
    size_ += static_cast<std::uint64_t>(written);
  }
}

std::size_t SpoolFile::readAt(std::uint64_t offset, char* into, std::size_t bytes) const {
  // With size_ 100, offset 90 and 64 bytes wanted, 10 are read; from offset 150 none are, and fd_,
  // perhaps still -1, is not touched.
  bytes = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, size_ - std::min(offset, size_)));
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::pread(fd_, into + done, bytes - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno, "readFile", directory_);
    // The file is this process's own and unnamed: it cannot have become shorter.
    if (got == 0) fail(EIO, "readFile", directory_);
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void SpoolFile::throwFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

void SpoolFile::truncate(std::uint64_t size) {
  // Never lengthens the text. The next append writes from the new size_ on.
  size = std::min(size, size_);
  if (!failure_ && fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    failure_ = std::make_exception_ptr(fileError(errno, "writeFile", directory_));
  }
  size_ = size;
}

void SpoolFile::copyTo(TextBuffer& out) const {
  throwFailure();
  if (size_ == 0) return;
  // At most 262144 bytes at a time: a text of 600000 takes blocks of 262144, 262144 and 75712 when
  // no read falls short.
  std::string block(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, size_)), '\0');
  for (std::uint64_t done = 0; done < size_;) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size_ - done));
    const ssize_t got = ::pread(fd_, block.data(), wanted, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno, "readFile", directory_);
    // The file is this process's own and unnamed: it cannot have become shorter.
    if (got == 0) fail(EIO, "readFile", directory_);
    out.putRendered(std::string_view(block.data(), static_cast<std::size_t>(got)));
    done += static_cast<std::uint64_t>(got);
  }
}

}  // namespace objcafe::io
