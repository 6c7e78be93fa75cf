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
#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

IoError fileError(int errorNumber, const char* action, const std::string& name) {
  return IoError(errnoKind(errorNumber), action, "", errnoReason(errorNumber), name);
}

}  // namespace

/// What tells one state of a file from another: identity, size and the times of the last
/// change of its content and of its attributes (the latter cannot be set back by anyone).
struct InputFile::Stamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  timespec changed;

  static Stamp of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
  }
  friend bool operator==(const Stamp& a, const Stamp& b) {
    auto same = [](const timespec& x, const timespec& y) {
      return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
    };
    return a.device == b.device && a.inode == b.inode && a.size == b.size
           && same(a.modified, b.modified) && same(a.changed, b.changed);
  }
};

InputFile::InputFile(std::string name) : name_(std::move(name)) {
  // No file has a name with a NUL byte in it; the system would see only the part before it.
  if (name_.find('\0') != std::string::npos) throw fileError(ENOENT, "openFile", name_);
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
  opened_ = std::make_unique<Stamp>(Stamp::of(status));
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

IoError inputChanged(const std::string& fileName) {
  return IoError("input changed while it was read", "readFile", "",
                 "the file was modified during the translation", fileName);
}

void InputFile::checkUnchanged() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) throw fileError(errno, "readFile", name_);
  if (!(Stamp::of(status) == *opened_)) throw inputChanged(name_);
}

std::string InputFile::readAll() {
  std::string text;
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(std::max<std::size_t>(64 * 1024, 2 * text.size()));
    const ssize_t got = ::read(fd_, text.data() + used, text.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, "readFile", name_);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  text.resize(used);
  return text;
}

FileWindow::FileWindow(const InputFile& file, std::size_t lookahead)
    : file_(file), lookahead_(lookahead) {}

bool FileWindow::more() {
  const std::uint64_t read = offset_ + filled_;
  if (read >= file_.size()) return false;
  // The window moves to the front of the buffer, which grows only when the window fills
  // it: an element longer than everything read so far.
  const std::size_t kept = filled_ - start_;
  // Twice the lookahead, so that the bytes kept at a refill, fewer than the lookahead, are
  // moved at most once per lookahead's worth of text read.
  if (capacity_ == 0 || kept > capacity_ / 2 || capacity_ < 2 * lookahead_) {
    const std::size_t capacity = std::max({kBlock, 2 * capacity_, 2 * lookahead_ + kBlock});
    auto larger = std::make_unique<char[]>(capacity);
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
  // A file that became shorter than it was: what the passes read would not be the module.
  if (got < wanted) file_.checkUnchanged();
  filled_ += got;
  return got > 0;
}

}  // namespace objcafe::io
