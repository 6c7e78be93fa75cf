// SPDX-License-Identifier: MIT
#include "io/file_replacement.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "io/descriptor.hpp"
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
  throw fileError(error, action, fileName);
}

/// The directory part of `path` (without its last component) and the last component.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

/// Blocks of text into an open file; every failure is reported, none ignored.
class FileSink final : public BlockSink {
 public:
  FileSink(int fd, const std::string& fileName) : file_(fd), fileName_(fileName) {}

  void write(std::string_view block) override {
    // Written over in place, the file and the length a signal cuts it to change together.
    std::optional<SignalsHeld> held;
    if (truncation_) held.emplace();
    while (!block.empty()) {
      const ssize_t written = ::write(file_.get(), block.data(), block.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        fail(errno, "writeFile", fileName_);
      }
      block.remove_prefix(static_cast<std::size_t>(written));
      written_ += written;
      if (truncation_) truncation_->reach(written_);
    }
    pauseAt(PausePoint::BlockWritten);
  }

  /// From now on a handled signal cuts the file to what has been written, once that is not
  /// nothing.
  void truncateOnSignal() { truncation_.emplace(file_.get(), fileName_); }

  int fd() const { return file_.get(); }
  off_t written() const { return written_; }

  /// Errors of delayed writes may only show here.
  void close() {
    // Before its number can be another file's.
    truncation_.reset();
    if (const int error = file_.close(); error != 0) fail(error, "closeFile", fileName_);
  }

 private:
  Descriptor file_;
  const std::string& fileName_;
  off_t written_ = 0;
  std::optional<TruncationOnSignal> truncation_;
};

void renderInto(FileSink& sink, const std::function<void(TextBuffer&)>& render) {
  TextBuffer out(sink);
  render(out);
  out.finish();
}

/// The name the kernel gives the file open as `probe`, when it still leads to that file.
std::optional<std::string> nameOf(int probe, const struct stat& status) {
  std::string name(PATH_MAX, '\0');
  const std::string self = "/proc/self/fd/" + std::to_string(probe);
  const ssize_t length = ::readlink(self.c_str(), name.data(), name.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= name.size() || name.front() != '/') {
    return std::nullopt;
  }
  name.resize(static_cast<std::size_t>(length));
  struct stat now {};
  if (::lstat(name.c_str(), &now) != 0 || now.st_dev != status.st_dev
      || now.st_ino != status.st_ino) {
    return std::nullopt;
  }
  return name;
}

/// Writes over the file `fileName` leads to, opened by the kernel: its inode, links, owner and
/// group stay. A regular file is not truncated before the first block has been written, and
/// then to the length written, so that a rendering error before any output keeps the old
/// text; a handled signal cuts it to what was written. `create` makes the file where a
/// dangling link points.
void writeInPlace(const std::string& fileName, bool regular, bool create,
                  const std::function<void(TextBuffer&)>& render) {
  const int flags =
      O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? 0 : O_TRUNC) | (create ? O_CREAT : 0);
  const int fd = ::open(fileName.c_str(), flags, 0666);
  if (fd < 0) fail(errno, "openFile", fileName);
  FileSink sink(fd, fileName);
  if (regular) sink.truncateOnSignal();
  try {
    renderInto(sink, render);
  } catch (...) {
    if (create) {
      // The file made where the link points is new: it goes, as a new file does.
      struct stat made {};
      if (::fstat(sink.fd(), &made) == 0) {
        if (const auto name = nameOf(sink.fd(), made)) ::unlink(name->c_str());
      }
    } else if (regular && sink.written() > 0) {
      // Whatever was written is the start of the new text; what follows of the old would
      // only make the file look whole.
      (void)::ftruncate(sink.fd(), sink.written());
    }
    throw;
  }
  if (regular && ::ftruncate(sink.fd(), sink.written()) != 0) fail(errno, "writeFile", fileName);
  sink.close();
}

/// Writes at the end of what the open descriptor `fd` has seen, through a copy of it: the
/// file it was opened on is neither truncated nor replaced, and an append stays an append.
void writeThrough(int fd, const std::string& fileName,
                  const std::function<void(TextBuffer&)>& render) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) fail(errno, "openFile", fileName);
  FileSink sink(copy, fileName);
  renderInto(sink, render);
  sink.close();
}

/// The new file beside the target, which takes the target's name at the end. Removed on
/// every way out that does not get that far, signals included.
class Temporary {
 public:
  /// Creates it in `directory`; gives nothing, with errno set, when that is refused.
  static std::optional<Temporary> create(int directory, const std::string& fileName) {
    // An unnamed file leaves nothing behind whatever happens to the process; naming it
    // later goes through /proc.
    if (!testHooks.namedTemporaryOnly && ::access("/proc/self/fd", X_OK) == 0) {
      const int fd = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd >= 0) return Temporary(directory, fd, fileName);
      // Only a file system without unnamed files leads on to a named one.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return std::nullopt;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryName();
      const SignalsHeld held;
      auto removal = std::make_unique<RemovalOnSignal>(directory, name, fileName);
      // O_EXCL: never write into a file someone else made; 0666 so that the umask applies.
      const int fd =
          ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        try {
          Temporary file(directory, fd, fileName);
          file.name_ = std::move(name);
          file.removal_ = std::move(removal);
          return file;
        } catch (...) {
          ::unlinkat(directory, name.c_str(), 0);
          throw;
        }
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

  /// Gives the file the owner, group, permission bits and extended attributes (access
  /// control lists among them) of `old`, the file at `oldName`; false when any of them cannot
  /// be given.
  bool takeOver(const struct stat& old, const std::string& oldName) {
    struct stat mine {};
    if (::fstat(sink_->fd(), &mine) != 0) fail(errno, "openFile", fileName_);
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)
        && ::fchown(sink_->fd(), old.st_uid, old.st_gid) != 0) {
      if (errno == EPERM) return false;
      fail(errno, "openFile", fileName_);
    }
    // After the owner: changing it clears the set-user and set-group bits.
    if (::fchmod(sink_->fd(), old.st_mode & 07777) != 0) fail(errno, "openFile", fileName_);
    // After the mode: an access control list sets the group bits to its mask.
    return copyAttributes(oldName);
  }

  /// Gives the file the name `component`, replacing what had it.
  void moveTo(const std::string& component) {
    if (name_.empty()) linkUnnamed();
    sink_->close();
    pauseAt(PausePoint::TemporaryNamed);
    if (::renameat(directory_, name_.c_str(), directory_, component.c_str()) != 0) {
      fail(errno, "renameFile", fileName_);
    }
    name_.clear();
  }

 private:
  Temporary(int directory, int fd, const std::string& fileName)
      : directory_(directory), sink_(sinkOwning(fd, fileName)), fileName_(fileName) {}

  /// The sink of `fd`; the descriptor is closed when even that cannot be had.
  static std::unique_ptr<FileSink> sinkOwning(int fd, const std::string& fileName) {
    try {
      return std::make_unique<FileSink>(fd, fileName);
    } catch (...) {
      ::close(fd);
      throw;
    }
  }

  void linkUnnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(sink_->fd());
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = temporaryName();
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

  /// Copies every extended attribute of the file at `oldName`; false when one cannot be read
  /// or given.
  bool copyAttributes(const std::string& oldName) {
    std::vector<char> names(256);
    ssize_t size = 0;
    for (;;) {
      size = ::llistxattr(oldName.c_str(), names.data(), names.size());
      if (size >= 0) break;
      if (errno == ENOTSUP) return true;  // a file system without them: nothing to keep
      if (errno != ERANGE) return false;
      names.resize(names.size() * 4);
    }
    std::vector<char> value(256);
    for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
      const char* const name = names.data() + at;
      at += std::strlen(name) + 1;
      ssize_t length = 0;
      for (;;) {
        length = ::lgetxattr(oldName.c_str(), name, value.data(), value.size());
        if (length >= 0) break;
        if (errno != ERANGE) return false;
        value.resize(value.size() * 4);
      }
      if (::fsetxattr(sink_->fd(), name, value.data(), static_cast<std::size_t>(length), 0) != 0) {
        return false;
      }
    }
    return true;
  }

  int directory_;
  std::unique_ptr<FileSink> sink_;
  const std::string& fileName_;
  std::string name_;  // empty while the file has no name
  std::unique_ptr<RemovalOnSignal> removal_;
};

bool isLink(const std::string& fileName) {
  struct stat status {};
  return ::lstat(fileName.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

/// A link in a sticky directory that anyone may write to, planted by somebody who owns
/// neither the link's directory nor the process, is not followed: the kernel refuses it
/// too where protected_symlinks is on, but not everywhere.
void refuseForeignLink(const std::string& fileName) {
  struct stat link {};
  if (::lstat(fileName.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return;
  struct stat directory {};
  if (::stat(splitPath(fileName).first.c_str(), &directory) != 0) return;
  const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  if (shared && link.st_uid != ::geteuid() && link.st_uid != directory.st_uid) {
    fail(EACCES, "openFile", fileName);
  }
}

/// A descriptor of this process, open for writing, on the file `status` describes: what
/// /dev/stdout, /dev/fd/N and /proc/self/fd/N lead to, and what the shell redirected the
/// standard streams to. -1 when there is none.
int openDescriptorOn(const struct stat& status) {
  auto writableOnIt = [&](int fd) {
    struct stat open {};
    if (::fstat(fd, &open) != 0 || open.st_dev != status.st_dev || open.st_ino != status.st_ino) {
      return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
  };
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO, STDIN_FILENO}) {
    if (writableOnIt(fd)) return fd;
  }
  // Without /proc, /dev/fd names nothing either: the standard streams are all there is.
  DIR* const descriptors = ::opendir("/proc/self/fd");
  if (descriptors == nullptr) return -1;
  int found = -1;
  while (const dirent* entry = ::readdir(descriptors)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd <= STDERR_FILENO || fd == ::dirfd(descriptors)) {
      continue;
    }
    if (writableOnIt(static_cast<int>(fd))) {
      found = static_cast<int>(fd);
      break;
    }
  }
  ::closedir(descriptors);
  return found;
}

void replace(const std::string& fileName, const std::function<void(TextBuffer&)>& render) {
  refuseForeignLink(fileName);
  // The kernel follows the links, with whatever protection it applies to them.
  const Descriptor probe(::open(fileName.c_str(), O_PATH | O_CLOEXEC));
  struct stat old {};
  const bool exists = probe.get() >= 0;
  if (!exists) {
    if (errno != ENOENT) fail(errno, "openFile", fileName);
    // A dangling link: its target is made where it points.
    if (isLink(fileName)) {
      writeInPlace(fileName, true, true, render);
      return;
    }
  } else if (::fstat(probe.get(), &old) != 0) {
    fail(errno, "openFile", fileName);
  }
  std::string target = fileName;
  if (exists) {
    if (S_ISDIR(old.st_mode)) fail(EISDIR, "openFile", fileName);
    if (const int fd = openDescriptorOn(old); fd >= 0) {
      writeThrough(fd, fileName, render);
      return;
    }
    // A device or a pipe is written to, never replaced.
    if (!S_ISREG(old.st_mode)) {
      writeInPlace(fileName, false, false, render);
      return;
    }
    // A file that could not be opened for writing is not replaced either.
    if (::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) != 0) {
      fail(errno, "openFile", fileName);
    }
    // A file with a second link would otherwise keep the old text under that name.
    if (old.st_nlink > 1) {
      writeInPlace(fileName, true, false, render);
      return;
    }
    if (isLink(fileName)) {
      // The file the link leads to is replaced, under the name the kernel knows it by.
      const std::optional<std::string> name = nameOf(probe.get(), old);
      if (!name) {
        writeInPlace(fileName, true, false, render);
        return;
      }
      target = *name;
    }
  }
  const auto [directoryPath, component] = splitPath(target);
  if (component.empty()) fail(EISDIR, "openFile", fileName);

  const Descriptor directory(::open(directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) fail(errno, "openFile", fileName);
  std::optional<Temporary> file = Temporary::create(directory.get(), fileName);
  if (!file) {
    const int error = errno;
    // A directory that takes no new files while the file itself is writable.
    if (exists && (error == EACCES || error == EPERM)) {
      writeInPlace(fileName, true, false, render);
      return;
    }
    fail(error, "openFile", fileName);
  }
  if (exists && !file->takeOver(old, target)) {
    // The new file would not have the owner, group or attributes the old one had.
    file.reset();
    writeInPlace(fileName, true, false, render);
    return;
  }
  renderInto(file->sink(), render);
  // Writing clears the set-user and set-group bits and a file's capabilities: given again.
  if (exists && !file->takeOver(old, target)) fail(EPERM, "writeFile", fileName);
  file->moveTo(component);
}

}  // namespace

void checkReplaceable(const std::string& fileName) {
  refuseNulInName(fileName, "openFile");
  if (fileName.empty()) fail(ENOENT, "openFile", fileName);
  refuseForeignLink(fileName);
  struct stat status {};
  if (::stat(fileName.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) fail(EISDIR, "openFile", fileName);
    return;
  }
  if (errno != ENOENT) fail(errno, "openFile", fileName);
  if (isLink(fileName)) return;  // a dangling link: where it points is the kernel's to find
  const auto [directory, component] = splitPath(fileName);
  if (component.empty()) fail(EISDIR, "openFile", fileName);
  if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    fail(errno, "openFile", fileName);
  }
}

void replaceFile(const std::string& fileName, const std::function<void(TextBuffer&)>& render) {
  refuseNulInName(fileName, "openFile");
  if (fileName.empty()) fail(ENOENT, "openFile", fileName);
  reportingOutOfMemory("writeFile", fileName, [&] { replace(fileName, render); });
}

}  // namespace objcafe::io
