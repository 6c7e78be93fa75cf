// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "writers/text_buffer.hpp"

namespace objcafe::io {

/// The system's directory for temporary files.
std::string temporaryDirectory();

/// Text set aside now to be copied into a file later, in a file that no name leads to, which
/// vanishes with the process whatever ends it; the file is made by the first block written.
class SpoolFile final : public writers::BlockSink {
 public:
  /// The file goes into `directory`, which should be that of the file the text is for, so
  /// that the text takes room where its copy will, or into the system's directory for
  /// temporary files where `directory` takes none; `fileName`, the file the text is for, is
  /// the one errors name.
  SpoolFile(std::string directory, std::string fileName);
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;
  ~SpoolFile();

  /// Throws IoError ("openFile", "writeFile").
  void write(std::string_view block) override;
  std::uint64_t size() const { return size_; }
  /// Keeps the first `size` bytes only, no more than there are.
  void truncate(std::uint64_t size);
  /// Hands the whole text to `out`, in blocks. Throws IoError ("readFile").
  void copyTo(writers::TextBuffer& out) const;

 private:
  std::string directory_;
  std::string fileName_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace objcafe::io
