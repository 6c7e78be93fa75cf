// SPDX-License-Identifier: MIT
#include "io/file_replacement.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "io/errno_kind.hpp"
#include "io/file_name_check.hpp"
#include "io/out_of_memory.hpp"
#include "io/pause_point.hpp"
#include "io/removal_on_signal.hpp"
#include "io/temporary_name.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe::io {
namespace {

[[noreturn]] void fail(int error, const char* action, const std::string& fileName) {
  throw IoError::aboutFile(errnoKind(error), action, errnoReason(error), fileName);
}

/// An open descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  /// Closes now; gives the error number of a failed close, 0 otherwise.
  int close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

/// The file a write to `fileName` reaches: symbolic links followed to their end, where the
/// last one may name a file that does not exist yet (writing creates it).
std::string followLinks(const std::string& fileName) {
  std::string path = fileName;
  // As many links as the system itself follows before it gives up with ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) fail(errno, "openFile", fileName);
    if (length == 0) fail(ENOENT, "openFile", fileName);
    target.resize(static_cast<std::size_t>(length));
    // A relative target starts from the link's own directory.
    const std::size_t slash = path.rfind('/');
    if (target.front() == '/' || slash == std::string::npos) {
      path = std::move(target);
    } else {
      path.resize(slash + 1);
      path += target;
    }
  }
  fail(ELOOP, "openFile", fileName);
}

/// The directory part of `path` (without its last component) and the last component.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

/// Blocks of text into an open file; every failure is reported, none ignored.
class FileSink final : public writers::BlockSink {
 public:
  FileSink(int fd, const std::string& fileName) : file_(fd), fileName_(fileName) {}

  void write(std::string_view block) override {
    while (!block.empty()) {
      const ssize_t written = ::write(file_.get(), block.data(), block.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        fail(errno, "writeFile", fileName_);
      }
      block.remove_prefix(static_cast<std::size_t>(written));
      written_ += written;
    }
    pauseAt(PausePoint::BlockWritten);
  }

  int fd() const { return file_.get(); }
  off_t written() const { return written_; }

  /// Errors of delayed writes may only show here.
  void close() {
    if (const int error = file_.close(); error != 0) fail(error, "closeFile", fileName_);
  }

 private:
  Descriptor file_;
  const std::string& fileName_;
  off_t written_ = 0;
};

void renderInto(FileSink& sink, const std::function<void(writers::TextBuffer&)>& render) {
  writers::TextBuffer out(sink);
  render(out);
  out.finish();
}

/// Writes over the file at `path` itself: its inode, links, owner and group stay. A regular
/// file is not truncated before the first block has been written, and then to the length
/// written, so that a rendering error before any output keeps the old text.
void writeInPlace(const std::string& path, bool regular, const std::string& fileName,
                  const std::function<void(writers::TextBuffer&)>& render) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? 0 : O_TRUNC));
  if (fd < 0) fail(errno, "openFile", fileName);
  FileSink sink(fd, fileName);
  try {
    renderInto(sink, render);
  } catch (...) {
    // Whatever was written is the start of the new text; what follows of the old would
    // only make the file look whole.
    if (regular && sink.written() > 0) (void)::ftruncate(sink.fd(), sink.written());
    throw;
  }
  if (regular && ::ftruncate(sink.fd(), sink.written()) != 0) fail(errno, "writeFile", fileName);
  sink.close();
}

/// The new file beside the target, which takes the target's name at the end. Removed on
/// every way out that does not get that far, signals included.
class Temporary {
 public:
  /// Creates it in `directory`; gives nothing, with errno set, when that is refused.
  static std::optional<Temporary> create(int directory, const std::string& component,
                                         const std::string& fileName) {
    // An unnamed file leaves nothing behind whatever happens to the process; naming it
    // later goes through /proc.
    if (!testHooks.namedTemporaryOnly && ::access("/proc/self/fd", X_OK) == 0) {
      const int fd = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd >= 0) return Temporary(directory, fd, fileName);
      // Only a file system without unnamed files leads on to a named one.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return std::nullopt;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryNameFor(component);
      const SignalsHeld held;
      auto removal = std::make_unique<RemovalOnSignal>(directory, name, fileName);
      // O_EXCL: never write into a file someone else made; 0666 so that the umask applies.
      const int fd =
          ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        Temporary file(directory, fd, fileName);
        file.name_ = std::move(name);
        file.removal_ = std::move(removal);
        return file;
      }
      const int error = errno;
      removal.reset();
      errno = error;
      if (error != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
  }

  Temporary(Temporary&& other) noexcept
      : directory_(other.directory_),
        sink_(std::move(other.sink_)),
        fileName_(other.fileName_),
        name_(std::move(other.name_)),
        removal_(std::move(other.removal_)) {
    other.name_.clear();
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  Temporary& operator=(Temporary&&) = delete;
  ~Temporary() {
    if (!name_.empty()) ::unlinkat(directory_, name_.c_str(), 0);
    removal_.reset();
  }

  FileSink& sink() { return *sink_; }

  /// Gives the file the owner, group and permission bits of `old`; false when the owner or
  /// group cannot be given.
  bool takeOver(const struct stat& old) {
    struct stat mine {};
    if (::fstat(sink_->fd(), &mine) != 0) fail(errno, "openFile", fileName_);
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)
        && ::fchown(sink_->fd(), old.st_uid, old.st_gid) != 0) {
      if (errno == EPERM) return false;
      fail(errno, "openFile", fileName_);
    }
    // After the owner: changing it clears the set-user and set-group bits.
    if (::fchmod(sink_->fd(), old.st_mode & 07777) != 0) fail(errno, "openFile", fileName_);
    return true;
  }

  /// Gives the file the name `component`, replacing what had it.
  void moveTo(const std::string& component) {
    if (name_.empty()) linkUnnamed(component);
    sink_->close();
    pauseAt(PausePoint::TemporaryNamed);
    if (::renameat(directory_, name_.c_str(), directory_, component.c_str()) != 0) {
      fail(errno, "renameFile", fileName_);
    }
    name_.clear();
  }

 private:
  Temporary(int directory, int fd, const std::string& fileName)
      : directory_(directory),
        sink_(std::make_unique<FileSink>(fd, fileName)),
        fileName_(fileName) {}

  void linkUnnamed(const std::string& component) {
    const std::string self = "/proc/self/fd/" + std::to_string(sink_->fd());
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryNameFor(component);
      const SignalsHeld held;
      auto removal = std::make_unique<RemovalOnSignal>(directory_, name, fileName_);
      if (::linkat(AT_FDCWD, self.c_str(), directory_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        name_ = std::move(name);
        removal_ = std::move(removal);
        return;
      }
      if (errno != EEXIST) fail(errno, "renameFile", fileName_);
    }
    fail(EEXIST, "renameFile", fileName_);
  }

  int directory_;
  std::unique_ptr<FileSink> sink_;
  const std::string& fileName_;
  std::string name_;  // empty while the file has no name
  std::unique_ptr<RemovalOnSignal> removal_;
};

void replace(const std::string& fileName, const std::function<void(writers::TextBuffer&)>& render) {
  const std::string target = followLinks(fileName);
  struct stat old {};
  bool exists = true;
  if (::stat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) fail(errno, "openFile", fileName);
    exists = false;
  }
  const auto [directoryPath, component] = splitPath(target);
  if ((exists && S_ISDIR(old.st_mode)) || component.empty()) fail(EISDIR, "openFile", fileName);
  if (exists) {
    // A file that could not be opened for writing is not replaced either.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      fail(errno, "openFile", fileName);
    }
    // A device or a pipe is written to, not replaced; so is a file with a second link,
    // which would otherwise keep the old text.
    if (!S_ISREG(old.st_mode) || old.st_nlink > 1) {
      writeInPlace(target, S_ISREG(old.st_mode), fileName, render);
      return;
    }
  }

  const Descriptor directory(::open(directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) fail(errno, "openFile", fileName);
  std::optional<Temporary> file = Temporary::create(directory.get(), component, fileName);
  if (!file) {
    const int error = errno;
    // A directory that takes no new files while the file itself is writable.
    if (exists && (error == EACCES || error == EPERM)) {
      writeInPlace(target, true, fileName, render);
      return;
    }
    fail(error, "openFile", fileName);
  }
  if (exists && !file->takeOver(old)) {
    // The new file would belong to someone else than the old one did.
    file.reset();
    writeInPlace(target, true, fileName, render);
    return;
  }
  renderInto(file->sink(), render);
  file->moveTo(component);
}

}  // namespace

void replaceFile(const std::string& fileName,
                 const std::function<void(writers::TextBuffer&)>& render) {
  refuseNulInName(fileName, "openFile");
  if (fileName.empty()) fail(ENOENT, "openFile", fileName);
  reportingOutOfMemory("writeFile", fileName, [&] { replace(fileName, render); });
}

}  // namespace objcafe::io
