// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "support/text_buffer.hpp"

namespace objcafe::io {

/// The system's directory for temporary files.
std::string temporaryDirectory();

/// Text set aside now to be copied into a file later, in a file that no name leads to, which
/// vanishes with the process whatever ends it; the file is made by the first block written.
///
/// A failure to write is kept, not thrown, and what comes after it is dropped: the reading
/// that sets text aside goes on, so that a module that does not parse is reported as such
/// even where there is no room for its translation. throwFailure() tells it.
class SpoolFile final : public BlockSink {
 public:
  /// The file goes into `directory`, which errors name.
  explicit SpoolFile(std::string directory);
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;
  ~SpoolFile();

  void write(std::string_view block) override;
  /// As write, but a failure is thrown (IoError: "openFile", "writeFile") rather than kept.
  void append(std::string_view block);
  /// Up to `bytes` bytes of the text from `offset` into `into`; fewer only at its end.
  /// Throws IoError ("readFile").
  std::size_t readAt(std::uint64_t offset, char* into, std::size_t bytes) const;
  std::uint64_t size() const { return size_; }
  /// Keeps the first `size` bytes only, no more than there are.
  void truncate(std::uint64_t size);
  bool failed() const { return static_cast<bool>(failure_); }
  /// The file's descriptor, -1 before the first block is written.
  int descriptor() const { return fd_; }
  /// Throws the IoError of the first write that failed ("openFile", "writeFile"), if any.
  void throwFailure() const;
  /// Hands the whole text to `out`, in blocks. Throws IoError ("readFile"), or that of a
  /// failed write.
  void copyTo(TextBuffer& out) const;

 private:
  std::string directory_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::exception_ptr failure_;
};

}  // namespace objcafe::io
