#include "writers/file_replacement.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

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
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(fileName.c_str(), nullptr),
                                                       &std::free);
  return resolved ? std::string(resolved.get()) : fileName;
}

/// The permission bits the new text must keep, when the target exists. Refuses what opening
/// the target for writing would refuse.
std::optional<mode_t> existingMode(const std::string& target, const std::string& fileName) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    fail(errno, "openFile", fileName);
  }
  if (S_ISDIR(status.st_mode)) fail(EISDIR, "openFile", fileName);
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    fail(errno, "openFile", fileName);
  }
  return status.st_mode & 07777;
}

std::string randomSuffix() {
  static std::uint64_t state =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 32);
  // splitmix64: a fresh, well-mixed value per call
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(".");
  for (int i = 0; i < 6; ++i, z /= 62) suffix.push_back(kAlphabet[z % 62]);
  return suffix;
}

/// The file the text is written to before it takes the target's name; removed again unless
/// it did.
class TemporaryFile final : public BlockSink {
 public:
  TemporaryFile(const std::string& target, const std::string& fileName) : fileName_(fileName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = target + randomSuffix();
      // O_EXCL: never write into a file someone else made; 0666 so the umask applies.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) return;
      if (errno != EEXIST) fail(errno, "openFile", fileName_);
    }
    fail(EEXIST, "openFile", fileName_);
  }

  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }

  void setMode(mode_t mode) {
    if (::fchmod(fd_, mode) != 0) fail(errno, "openFile", fileName_);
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

  void renameTo(const std::string& target) {
    // Errors of delayed writes may only show at close.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) fail(errno, "closeFile", fileName_);
    if (::rename(path_.c_str(), target.c_str()) != 0) fail(errno, "renameFile", fileName_);
    renamed_ = true;
  }

 private:
  std::string fileName_;
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

void replaceFile(const std::string& fileName, const std::function<void(TextBuffer&)>& render) {
  if (fileName.empty()) fail(ENOENT, "openFile", fileName);
  const std::string target = resolveLinks(fileName);
  const std::optional<mode_t> mode = existingMode(target, fileName);
  TemporaryFile file(target, fileName);
  if (mode) file.setMode(*mode);
  TextBuffer out(file);
  render(out);
  out.finish();
  file.renameTo(target);
}

}  // namespace objcafe::writers
