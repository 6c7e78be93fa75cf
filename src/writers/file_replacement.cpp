// SPDX-License-Identifier: MIT
#include "writers/file_replacement.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "io/errno_kind.hpp"
#include "objcafe/io_error.hpp"

namespace objcafe::writers {
namespace {

[[noreturn]] void fail(int error, const char* action, const std::string& fileName) {
  throw IoError(io::errnoKind(error), action, "", io::errnoReason(error), fileName);
}

/// The file a write to `fileName` would reach: the final target of a symbolic link, so that
/// the link stays and its target gets the text.
std::string resolveLinks(const std::string& fileName) {
  struct stat status {};
  if (::lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return fileName;
  std::unique_ptr<char, decltype(&std::free)> resolved(
      ::realpath(fileName.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : fileName;
}

struct Target {
  enum class Kind { Missing, RegularFile, Other } kind;
  mode_t permissions;
};

/// What is at `target` now. Refuses what opening it for writing would refuse.
Target inspect(const std::string& target, const std::string& fileName) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return {Target::Kind::Missing, 0};
    fail(errno, "openFile", fileName);
  }
  if (S_ISDIR(status.st_mode)) fail(EISDIR, "openFile", fileName);
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    fail(errno, "openFile", fileName);
  }
  return {S_ISREG(status.st_mode) ? Target::Kind::RegularFile : Target::Kind::Other,
          static_cast<mode_t>(status.st_mode & 07777)};
}

/// Blocks of text into an open file; every failure is reported, none ignored.
class FileSink final : public BlockSink {
 public:
  FileSink(int fd, const std::string& fileName) : fd_(fd), fileName_(fileName) {}
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  ~FileSink() {
    if (fd_ >= 0) ::close(fd_);
  }

  void write(std::string_view block) override {
    while (!block.empty()) {
      const ssize_t written = ::write(fd_, block.data(), block.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        fail(errno, "writeFile", fileName_);
      }
      block.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void setPermissions(mode_t permissions) {
    if (::fchmod(fd_, permissions) != 0) fail(errno, "openFile", fileName_);
  }

  /// Errors of delayed writes may only show here.
  void close() {
    if (::close(std::exchange(fd_, -1)) != 0) fail(errno, "closeFile", fileName_);
  }

 private:
  int fd_;
  const std::string& fileName_;
};

std::string randomSuffix() {
  // Atomic: files are written from several threads at once.
  static std::atomic<std::uint64_t> state{
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
      ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
  // splitmix64: a fresh, well-mixed value per call
  constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15u;
  std::uint64_t z = state.fetch_add(kStep, std::memory_order_relaxed) + kStep;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(".");
  for (int i = 0; i < 6; ++i, z /= 62) suffix.push_back(kAlphabet[z % 62]);
  return suffix;
}

/// A new file beside the target that takes the target's name at the end; removed unless it
/// did.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, const std::string& fileName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = target + randomSuffix();
      // O_EXCL: never write into a file someone else made; 0666 so that the umask applies.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        sink_ = std::make_unique<FileSink>(fd, fileName);
        return;
      }
      if (errno != EEXIST) fail(errno, "openFile", fileName);
    }
    fail(EEXIST, "openFile", fileName);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    sink_.reset();
    if (!renamed_) ::unlink(path_.c_str());
  }

  FileSink& sink() { return *sink_; }

  void renameTo(const std::string& target, const std::string& fileName) {
    sink_->close();
    if (::rename(path_.c_str(), target.c_str()) != 0) fail(errno, "renameFile", fileName);
    renamed_ = true;
  }

 private:
  std::string path_;
  std::unique_ptr<FileSink> sink_;
  bool renamed_ = false;
};

void renderInto(FileSink& sink, const std::function<void(TextBuffer&)>& render) {
  TextBuffer out(sink);
  render(out);
  out.finish();
}

}  // namespace

void replaceFile(const std::string& fileName, const std::function<void(TextBuffer&)>& render) {
  if (fileName.empty()) fail(ENOENT, "openFile", fileName);
  const std::string target = resolveLinks(fileName);
  const Target existing = inspect(target, fileName);

  if (existing.kind == Target::Kind::Other) {
    // A device or a pipe is written to, not replaced.
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) fail(errno, "openFile", fileName);
    FileSink sink(fd, fileName);
    renderInto(sink, render);
    sink.close();
    return;
  }

  TemporaryFile file(target, fileName);
  if (existing.kind == Target::Kind::RegularFile) file.sink().setPermissions(existing.permissions);
  renderInto(file.sink(), render);
  file.renameTo(target, fileName);
}

}  // namespace objcafe::writers
