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
  return done;
}

SourceText InputFile::readAll() {
  return readStream(fd_, name_);
}

FileWindow::FileWindow(const InputFile& file, std::size_t lookahead)
    : file_(file), lookahead_(lookahead) {}

bool FileWindow::more() {
  const std::uint64_t read = offset_ + filled_;
  if (read >= file_.size()) return false;
  // The window moves to the front of the buffer, which grows only when the window fills
  // it: an element longer than everything read so far.
  const std::size_t kept = filled_ - start_;
  digestUpTo(start_);  // the bytes before the window are about to leave the buffer
  // Twice the lookahead, so that the bytes kept at a refill, fewer than the lookahead, are
  // moved at most once per lookahead's worth of text read.
  if (capacity_ == 0 || kept > capacity_ / 2 || capacity_ < 2 * lookahead_) {
    const std::size_t block = testHooks.windowBlock != 0 ? testHooks.windowBlock : kBlock;
    const std::size_t capacity = std::max({block, 2 * capacity_, 2 * lookahead_ + block});
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept > 0) std::memcpy(larger.get(), buffer_.get() + start_, kept);
    buffer_ = std::move(larger);
    capacity_ = capacity;
  } else if (start_ > 0 && kept > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start_, kept);
  }
  offset_ += start_;
  start_ = 0;
  digested_ = 0;
  filled_ = kept;
  const auto wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(capacity_ - filled_, file_.size() - read));
  const std::size_t got = file_.readAt(read, buffer_.get() + filled_, wanted);
  // A file that became shorter than it was: what the passes read would not be the module.
  if (got < wanted) file_.checkUnchanged();
  filled_ += got;
  return got > 0;
}

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;

std::uint64_t mix(std::uint64_t digest, std::uint64_t word) {
  digest = (digest ^ word) * kMultiplier;
  return digest ^ (digest >> 29);
}

}  // namespace

// Eight bytes a step, each word mixed in with a multiply: a change of any byte changes the
// digest but with a chance of 2^-64, at a cost far below that of reading the text. Bytes
// short of a word wait for the next call, so where the calls cut the text does not matter.
void FileWindow::digestUpTo(std::size_t end) {
  const char* at = buffer_.get() + digested_;
  const char* const stop = buffer_.get() + end;
  while (pendingBytes_ != 0 && at != stop) {
    pending_ |= std::uint64_t{static_cast<unsigned char>(*at++)} << (8 * pendingBytes_);
    if (++pendingBytes_ == 8) {
      digest_ = mix(digest_, pending_);
      pending_ = 0;
      pendingBytes_ = 0;
    }
  }
  std::uint64_t digest = digest_;
  for (; stop - at >= 8; at += 8) {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    digest = mix(digest, word);
  }
  digest_ = digest;
  for (; at != stop; ++at) {
    pending_ |= std::uint64_t{static_cast<unsigned char>(*at)} << (8 * pendingBytes_++);
  }
  digested_ = end;
}

std::uint64_t FileWindow::digest() const {
  return mix(mix(digest_, pending_), pendingBytes_);
}

}  // namespace objcafe::io
