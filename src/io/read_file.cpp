// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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

constexpr std::size_t minimumChunk = std::size_t{64} * 1024;

/// A read-only private mapping of a whole file, unmapped with its last owner.
class Mapping {
 public:
  Mapping(void* address, std::size_t size) : address_(address), size_(size) {}
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  ~Mapping() { ::munmap(address_, size_); }
  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_;
  std::size_t size_;
};

// Mapping shares the pages the kernel already holds for the file: no copy and no fresh
// memory to fault in, which on these machines is most of the cost of reading.
SourceText mapWholeFile(int fd, std::size_t size) {
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (address == MAP_FAILED) return {};
  auto mapping = std::make_shared<const Mapping>(address, size);
  const std::string_view bytes = mapping->bytes();
  return SourceText{std::move(mapping), bytes};
}

SourceText readStream(int fd, std::size_t sizeHint, const std::string& name) {
  // The size is only a hint: pipes and devices report none, and a file may grow meanwhile.
  auto text = std::make_shared<std::string>();
  std::size_t used = 0;
  std::size_t capacity = sizeHint > 0 ? sizeHint + 1 : minimumChunk;
  for (;;) {
    if (used == capacity) capacity = used + (used < minimumChunk ? minimumChunk : used);
    text->resize(capacity);
    ssize_t got = ::read(fd, text->data() + used, capacity - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, "readFile", name);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  text->resize(used);
  const std::string_view bytes = *text;
  return SourceText{std::move(text), bytes};
}

}  // namespace

SourceText readFile(const std::string& name) {
  // No file has a name with a NUL byte in it; the system would see only the part before it.
  if (name.find('\0') != std::string::npos) throw fileError(ENOENT, "openFile", name);
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw fileError(errno, "openFile", name);
  Descriptor file(fd);

  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw fileError(errno, "openFile", name);
  // Opening a directory for reading succeeds; refuse it here as the open failure it is.
  if (S_ISDIR(status.st_mode)) throw fileError(EISDIR, "openFile", name);

  const auto size = S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
  if (size > 0) {
    if (SourceText mapped = mapWholeFile(file.get(), size); mapped.owner) return mapped;
  }
  return readStream(file.get(), size, name);
}

}  // namespace objcafe
