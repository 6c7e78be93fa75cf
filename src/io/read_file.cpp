#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>

#include "io/errno_kind.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe {
namespace {

IoError fileError(int errorNumber, const char* action, const std::string& name) {
  return IoError(io::errnoKind(errorNumber), action, "", io::errnoReason(errorNumber), name);
}

/// Closes the descriptor on every path out of readFile.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(fd_); }
  int get() const { return fd_; }

 private:
  int fd_;
};

constexpr std::size_t minimumChunk = 64 * 1024;

}  // namespace

std::shared_ptr<const std::string> readFile(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw fileError(errno, "openFile", name);
  Descriptor file(fd);

  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw fileError(errno, "openFile", name);
  // Opening a directory for reading succeeds; refuse it here as the open failure it is.
  if (S_ISDIR(status.st_mode)) throw fileError(EISDIR, "openFile", name);

  // The size is only a hint: pipes and devices report none, and a file may grow meanwhile.
  auto text = std::make_shared<std::string>();
  std::size_t used = 0;
  std::size_t capacity =
      S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) + 1 : minimumChunk;
  for (;;) {
    if (used == capacity) capacity = used + (used < minimumChunk ? minimumChunk : used);
    text->resize(capacity);
    ssize_t got = ::read(file.get(), text->data() + used, capacity - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, "readFile", name);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  // No shrink_to_fit: for a regular file the buffer is one byte too large, and shrinking
  // would copy the whole text.
  text->resize(used);
  return text;
}

}  // namespace objcafe
