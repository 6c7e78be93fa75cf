// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "io/file_identity.hpp"
#include "objcafe/source_text.hpp"

namespace objcafe::io {

/// A module file opened for reading in passes: a regular file, read by offset, so that
/// every pass sees the same file whatever happens to its name meanwhile.
class InputFile {
 public:
  /// Opens the named file. Throws IoError ("openFile") when it cannot be opened and when it
  /// is a directory.
  explicit InputFile(std::string name);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  const std::string& name() const { return name_; }
  /// Whether the file can be read in passes: a pipe or a device cannot.
  bool regular() const { return regular_; }
  /// The size the file had when it was opened; passes read that much.
  std::uint64_t size() const { return size_; }

  /// Reads up to `bytes` bytes at `offset` into `into`; fewer only at the end of the file.
  /// Throws IoError ("readFile").
  std::size_t readAt(std::uint64_t offset, char* into, std::size_t bytes) const;

  /// Throws inputChanged() unless the file is still the one opened, with the same size and
  /// the same times of last change.
  void checkUnchanged() const { requireUnchanged(fd_, opened_, name_); }

  /// Everything that can be read from where the file is now, in one buffer: for files that
  /// cannot be read in passes. Throws IoError ("readFile").
  SourceText readAll();

 private:
  std::string name_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  bool regular_ = false;
  FileIdentity opened_;
};

/// A window on an input file for the module reader: the bytes from `windowOffset()` that
/// are at hand, read in blocks, from the start up to the file's size when it was opened.
/// Holds only what the element being read needs.
class FileWindow {
 public:
  /// With `lookahead`, the window holds at least that many bytes ahead of each element,
  /// or everything up to the end of the file: elements no longer than it are never read
  /// again for want of text.
  explicit FileWindow(const InputFile& file, std::size_t lookahead = 0);

  /// The longest element read so far, in bytes.
  std::size_t longestElement() const { return longest_; }
  void elementRead(std::size_t bytes) { longest_ = std::max(longest_, bytes); }
  /// The module ends `bytes` into the window.
  void moduleEnded(std::size_t bytes) { digestUpTo(start_ + bytes); }
  /// A digest of the module's bytes, once it has ended: two passes over an unchanged file
  /// agree on it, whatever their windows, and a change to the text read shows in it.
  std::uint64_t digest() const;
  bool wantsMoreBefore(std::size_t bytesLeft) const {
    return lookahead_ != 0 && bytesLeft < lookahead_ && offset_ + filled_ < file_.size();
  }

  std::string_view window() const { return {buffer_.get() + start_, filled_ - start_}; }
  std::uint64_t windowOffset() const { return offset_ + start_; }
  void advance(std::size_t bytes) { start_ += bytes; }
  /// Makes the window longer; false when it already reaches the end of the file.
  bool more();

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;

  const InputFile& file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t start_ = 0;     // where the window starts in the buffer
  std::size_t filled_ = 0;    // how much of the buffer holds file bytes
  std::uint64_t offset_ = 0;  // the file offset of the buffer's first byte
  std::size_t lookahead_;
  std::size_t longest_ = 0;
  std::uint64_t digest_ = 0;
  std::uint64_t pending_ = 0;  // the bytes of an unfinished word, first in the lowest
  unsigned pendingBytes_ = 0;
  std::size_t digested_ = 0;  // how far into the buffer the digest has taken the bytes

  void digestUpTo(std::size_t end);
};

}  // namespace objcafe::io
