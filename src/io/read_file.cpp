// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "io/descriptor.hpp"
#include "io/errno_kind.hpp"
#include "io/file_identity.hpp"
#include "io/file_name_check.hpp"
#include "io/out_of_memory.hpp"
#include "io/pause_point.hpp"
#include "io/read_stream.hpp"
#include "objcafe/file_io.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe {
namespace {

using io::Descriptor;
using io::fileError;

constexpr std::size_t minimumChunk = std::size_t{64} * 1024;

/// Reads into [data, data + room) until the end of the file or the room is full; gives the
/// number of bytes read.
std::size_t readInto(int fd, char* data, std::size_t room, const std::string& name) {
  std::size_t used = 0;
  while (used < room) {
    const ssize_t got = ::read(fd, data + used, room - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fileError(errno, "readFile", name);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  return used;
}

// A copy of its own, not a mapping of the file: whatever another program does to the file
// afterwards can never reach the model. The identity taken before and after reading shows a
// change made while the bytes were copied.
SourceText readRegularFile(int fd, const struct stat& status, const std::string& name) {
  const io::FileIdentity before = io::identityOf(status);
  const auto size = static_cast<std::size_t>(status.st_size);
  // One byte more than the size, so that a file that grew meanwhile shows.
  // An array, not a string, so that the bytes about to be read over are not zeroed first.
  std::shared_ptr<char[]> bytes =                        // NOLINT(modernize-avoid-c-arrays)
      std::make_unique_for_overwrite<char[]>(size + 1);  // NOLINT(modernize-avoid-c-arrays)
  const std::size_t used = readInto(fd, bytes.get(), size + 1, name);
  io::pauseAt(io::PausePoint::InputRead);
  if (used != size) throw io::inputChanged(name);
  io::requireUnchanged(fd, before, name);
  const std::string_view text(bytes.get(), size);
  return SourceText{std::move(bytes), text};
}

}  // namespace

SourceText io::readStream(int fd, const std::string& name) {
  // Pipes and devices report no size: grow the buffer as the bytes come.
  auto text = std::make_shared<std::string>();
  std::size_t used = 0;
  for (;;) {
    text->resize(used + (used < minimumChunk ? minimumChunk : used));
    const std::size_t got = readInto(fd, text->data() + used, text->size() - used, name);
    used += got;
    if (used < text->size()) break;
  }
  text->resize(used);
  const std::string_view bytes = *text;
  return SourceText{std::move(text), bytes};
}

SourceText readFile(const std::string& name) {
  io::refuseNulInName(name, "openFile");
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw fileError(errno, "openFile", name);
  const Descriptor file(fd);

  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw fileError(errno, "openFile", name);
  // Opening a directory for reading succeeds; refuse it here as the open failure it is.
  if (S_ISDIR(status.st_mode)) throw fileError(EISDIR, "openFile", name);

  return io::reportingOutOfMemory("readFile", name, [&] {
    // Files of the kernel's own (under /proc) say they are empty and are not.
    return S_ISREG(status.st_mode) && status.st_size > 0
               ? readRegularFile(file.get(), status, name)
               : io::readStream(file.get(), name);
  });
}

}  // namespace objcafe
