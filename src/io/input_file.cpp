// SPDX-License-Identifier: MIT
#include "io/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <utility>

#include "io/errno_kind.hpp"
#include "io/file_name_check.hpp"
#include "io/pause_point.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

Descriptor openForReading(const std::string& name) {
  refuseNulInName(name, "openFile");
  Descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd.open()) throw fileError(errno, "openFile", name);
  return fd;
}

}  // namespace

InputFile::InputFile(const std::string& name) : InputFile(openForReading(name), name, false) {}

InputFile InputFile::standardInput(std::string name) {
  Descriptor fd(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
  if (!fd.open()) throw fileError(errno, "openFile", name);
  // Read from where it stands, even when it is a file that could be read by offset.
  return InputFile(std::move(fd), std::move(name), true);
}

InputFile InputFile::fromStream(std::istream& stream, std::string name) {
  return InputFile(stream, std::move(name));
}

InputFile::InputFile(std::istream& stream, std::string name)
    : name_(std::move(name)), stream_(&stream), size_(UINT64_MAX) {}

InputFile::InputFile(Descriptor fd, std::string name, bool sequential)
    : name_(std::move(name)), fd_(std::move(fd)) {
  struct stat status {};
  if (::fstat(fd_.get(), &status) != 0) throw fileError(errno, "openFile", name_);
  if (S_ISDIR(status.st_mode)) {
    // Opening a directory for reading succeeds; refuse it as the open failure it is.
    throw fileError(EISDIR, "openFile", name_);
  }
  regular_ = S_ISREG(status.st_mode) && !sequential;
  opened_ = identityOf(status);
  if (regular_) {
    size_ = static_cast<std::uint64_t>(status.st_size);
  } else {
    size_ = UINT64_MAX;
    copy_ = std::make_unique<SpoolFile>(temporaryDirectory());
  }
}

InputFile::~InputFile() = default;

void InputFile::checkUnchanged() const {
  if (regular_) requireUnchanged(fd_.get(), opened_, name_);
}

void InputFile::readOnTo(std::uint64_t end) const {
  if (regular_) return;
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  std::unique_ptr<char[]> block;  // NOLINT(modernize-avoid-c-arrays): left uninitialised
  while (!ended_ && consumed_ < end) {
    if (!block) block = std::make_unique_for_overwrite<char[]>(kBlock);  // NOLINT(*-c-arrays)
    const std::size_t got = readNext(block.get(), kBlock);
    if (got == 0) {
      ended_ = true;
      break;
    }
    keep(std::string_view(block.get(), got));
    if (bytesRead_ != nullptr) bytesRead_->fetch_add(got, std::memory_order_relaxed);
  }
}

void InputFile::keep(std::string_view bytes) const {
  if (copy_) copy_->append(bytes);
  consumed_ += bytes.size();
}

std::size_t InputFile::readNext(char* into, std::size_t bytes) const {
  if (stream_ != nullptr) {
    stream_->read(into, static_cast<std::streamsize>(bytes));
    if (stream_->bad()) throw IoError::aboutFile("failed", "readFile", "", name_);
    return static_cast<std::size_t>(stream_->gcount());
  }
  for (;;) {
    const ssize_t got = ::read(fd_.get(), into, bytes);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw fileError(errno, "readFile", name_);
  }
}

std::size_t InputFile::readAt(std::uint64_t offset, char* into, std::size_t bytes) const {
  readOnTo(offset);
  // Read again, or read ahead already: from the copy.
  if (!regular_ && offset < consumed_) {
    if (!copy_) throw std::logic_error("a stream read again behind where it stands");
    readOnTo(offset + bytes);
    return copy_->readAt(offset, into, bytes);
  }
  std::size_t done = 0;
  while (done < bytes && !ended_) {
    std::size_t got = 0;
    if (regular_) {
      const ssize_t read =
          ::pread(fd_.get(), into + done, bytes - done, static_cast<off_t>(offset + done));
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) throw fileError(errno, "readFile", name_);
      got = static_cast<std::size_t>(read);
    } else {
      got = readNext(into + done, bytes - done);
    }
    if (got == 0) break;
    if (!regular_) keep(std::string_view(into + done, got));
    done += got;
  }
  if (!regular_ && done < bytes) ended_ = true;
  if (bytesRead_ != nullptr) bytesRead_->fetch_add(done, std::memory_order_relaxed);
  return done;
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
