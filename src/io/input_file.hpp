// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "io/descriptor.hpp"
#include "io/file_identity.hpp"
#include "io/spool_file.hpp"

namespace objcafe::io {

/// A module file opened for reading in blocks, by offset, so that the reading sees one file
/// whatever happens to its name meanwhile, even where it reads an element again from its
/// start over a longer window.
///
/// A pipe, a device or standard input cannot be read by offset: what is read of it is kept
/// in a file that no name leads to in the system's directory for temporary files, so that
/// it reads like a regular file, with memory for a window of it only.
class InputFile {
 public:
  /// Opens the named file. Throws IoError ("openFile") when it cannot be opened and when it
  /// is a directory.
  explicit InputFile(const std::string& name);
  /// Standard input, named `name` in reports, read from where it stands.
  static InputFile standardInput(std::string name);
  /// `stream`, named `name` in reports, read as a pipe is, but with nothing kept of what
  /// was read; it must outlive the reading.
  static InputFile fromStream(std::istream& stream, std::string name);
  InputFile(InputFile&&) = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  const std::string& name() const { return name_; }
  /// Whether the file can be read by offset itself: a pipe or a device cannot.
  bool regular() const { return regular_; }
  /// The size the file had when it was opened, where reading stops; for one that is not
  /// regular, the most there can be until its end is read.
  std::uint64_t size() const { return size_; }

  /// From now on, adds the number of bytes every read gives to `bytesRead`, which another
  /// thread may watch; none when null.
  void countReadsIn(std::atomic<std::uint64_t>* bytesRead) { bytesRead_ = bytesRead; }

  /// Reads up to `bytes` bytes at `offset` into `into`; fewer only at the end of the file.
  /// Throws IoError ("readFile").
  std::size_t readAt(std::uint64_t offset, char* into, std::size_t bytes) const;

  /// A descriptor on what was read of a file that is not regular; -1 for one that is, or
  /// when nothing was read.
  int copyDescriptor() const { return copy_ ? copy_->descriptor() : -1; }

  /// Throws inputChanged() unless a regular file is still the one opened, with the same size
  /// and the same times of last change.
  void checkUnchanged() const;

 private:
  /// `sequential`: read from where the descriptor stands, as a pipe is, whatever it is.
  InputFile(Descriptor fd, std::string name, bool sequential);
  InputFile(std::istream& stream, std::string name);
  /// Reads on from where a file that is not regular is, keeping the bytes, until `end` or
  /// its end.
  void readOnTo(std::uint64_t end) const;
  /// One read of up to `bytes` bytes from where a file that is not regular is: 0 at its end.
  std::size_t readNext(char* into, std::size_t bytes) const;
  /// Counts bytes read from where a file that is not regular is, and keeps them in the copy.
  void keep(std::string_view bytes) const;

  std::string name_;
  Descriptor fd_;
  // Read instead of the descriptor when set.
  std::istream* stream_ = nullptr;
  std::uint64_t size_ = 0;
  bool regular_ = false;
  FileIdentity opened_;
  // What has been read of a file that is not regular; none for a stream, which the reading
  // never reads again and nothing reads afterwards.
  std::unique_ptr<SpoolFile> copy_;
  mutable std::uint64_t consumed_ = 0;  // bytes read of a file that is not regular
  mutable bool ended_ = false;
  std::atomic<std::uint64_t>* bytesRead_ = nullptr;
};

/// A window on an input file for the module reader: the bytes from `windowOffset()` that
/// are at hand, read in blocks, from the start up to the file's size when it was opened.
/// Holds only what the element being read needs.
class FileWindow {
 public:
  explicit FileWindow(const InputFile& file) : file_(file) {}

  std::string_view window() const { return {buffer_.get() + start_, filled_ - start_}; }
  std::uint64_t windowOffset() const { return offset_ + start_; }
  void advance(std::size_t bytes) { start_ += bytes; }
  /// Makes the window longer; false when it already reaches the end of the file.
  bool more();

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 18;

  const InputFile& file_;
  std::unique_ptr<char[]> buffer_;  // NOLINT(modernize-avoid-c-arrays): see more()
  std::size_t capacity_ = 0;
  std::size_t start_ = 0;     // where the window starts in the buffer
  std::size_t filled_ = 0;    // how much of the buffer holds file bytes
  std::uint64_t offset_ = 0;  // the file offset of the buffer's first byte
};

}  // namespace objcafe::io
