// SPDX-License-Identifier: MIT
#include "app/source_lines.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace objcafe::app {

// Holds a descriptor on a module's input for the object's lifetime and reads excerpts from it by
// offset. The constructor prefers the library's kept copy, then reopens a named regular file;
// otherwise fd_ stays -1 and around() gives nothing.
SourceLines::SourceLines(const ModuleInput& input) {
  if (input.keptCopy() >= 0) {
    // A duplicate, so that the destructor closes its own descriptor and leaves the input's open.
    fd_ = ::fcntl(input.keptCopy(), F_DUPFD_CLOEXEC, 0);
    return;
  }
  if (input.isStandardInput()) return;
  // O_NONBLOCK: a name that now leads to a FIFO must not wait for a writer.
  const int fd = ::open(input.name().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

SourceLines::~SourceLines() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FileExcerpt> SourceLines::around(const engine::TextPosition& position) const {
  if (fd_ < 0) return std::nullopt;
  const ExcerptRange range = excerptRange(position);
  FileExcerpt excerpt{range.begin, std::string(range.end - range.begin, '\0')};
  std::size_t got = 0;
  while (got < excerpt.bytes.size()) {
    // pread leaves alone the file offset that a duplicate shares with the kept copy.
    const ssize_t n = ::pread(fd_, excerpt.bytes.data() + got, excerpt.bytes.size() - got,
                              static_cast<off_t>(range.begin + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // The range may reach past the end of the file; the resize below drops the unread tail.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  excerpt.bytes.resize(got);
  return excerpt;
}

}  // namespace objcafe::app
