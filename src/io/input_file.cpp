// SPDX-License-Identifier: MIT
#include "io/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "io/errno_kind.hpp"
#include "io/file_name_check.hpp"
#include "io/pause_point.hpp"
#include "io/read_stream.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

IoError fileError(int errorNumber, const char* action, const std::string& name) {
  return IoError::aboutFile(errnoKind(errorNumber), action, errnoReason(errorNumber), name);
}

}  // namespace

InputFile::InputFile(std::string name) : name_(std::move(name)) {
  refuseNulInName(name_, "openFile");
  fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) throw fileError(errno, "openFile", name_);
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    const int error = errno;
    ::close(fd_);
    throw fileError(error, "openFile", name_);
  }
  if (S_ISDIR(status.st_mode)) {
    ::close(fd_);
    // Opening a directory for reading succeeds; refuse it as the open failure it is.
    throw fileError(EISDIR, "openFile", name_);
  }
  regular_ = S_ISREG(status.st_mode);
  size_ = static_cast<std::uint64_t>(status.st_size);
  opened_ = identityOf(status);
}

InputFile::~InputFile() {
  ::close(fd_);
}

std::size_t InputFile::readAt(std::uint64_t offset, char* into, std::size_t bytes) const {
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::pread(fd_, into + done, bytes - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, "readFile", name_);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  if (bytesRead_ != nullptr) bytesRead_->fetch_add(done, std::memory_order_relaxed);
  return done;
}

SourceText InputFile::readAll() {
  SourceText text = readStream(fd_, name_);
  if (bytesRead_ != nullptr) bytesRead_->fetch_add(text.bytes.size(), std::memory_order_relaxed);
  return text;
}

bool FileWindow::more() {
  const std::uint64_t read = offset_ + filled_;
  if (read >= file_.size()) return false;
  // The window moves to the front of the buffer, which grows only when the window fills
  // more than half of it: an element longer than everything read so far.
  const std::size_t kept = filled_ - start_;
  if (capacity_ == 0 || kept > capacity_ / 2) {
    const std::size_t block = testHooks.windowBlock != 0 ? testHooks.windowBlock : kBlock;
    const std::size_t capacity = std::max(block, 2 * capacity_);
    // An array, not a vector, so that the bytes about to be read over are not zeroed first.
    auto larger = std::make_unique_for_overwrite<char[]>(  // NOLINT(modernize-avoid-c-arrays)
        capacity);
    if (kept > 0) std::memcpy(larger.get(), buffer_.get() + start_, kept);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  } else if (start_ > 0 && kept > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start_, kept);
  }
  offset_ += start_;
  start_ = 0;
  filled_ = kept;
  const auto wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(capacity_ - filled_, file_.size() - read));
  const std::size_t got = file_.readAt(read, buffer_.get() + filled_, wanted);
  // A file that became shorter than it was: what was read would not be the module.
  if (got < wanted) file_.checkUnchanged();
  filled_ += got;
  return got > 0;
}

}  // namespace objcafe::io
