// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "writers/text_buffer.hpp"

namespace objcafe::io {

/// Text set aside now to be copied into a file later, in an unnamed file that vanishes with
/// the process, whatever ends it; the file is made by the first block written.
class SpoolFile final : public writers::BlockSink {
 public:
  /// The unnamed file goes into `directory`, which should be that of the file the text is
  /// for, so that the text takes room where its copy will; `fileName`, that file, is the one
  /// errors name.
  SpoolFile(std::string directory, const std::string& fileName);
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;
  ~SpoolFile();

  /// Throws IoError ("writeFile").
  void write(std::string_view block) override;
  std::uint64_t size() const { return size_; }
  /// Keeps the first `size` bytes only, no more than there are.
  void truncate(std::uint64_t size);
  /// Hands the whole text to `out`, in blocks. Throws IoError ("readFile").
  void copyTo(writers::TextBuffer& out) const;

 private:
  std::string directory_;
  const std::string& fileName_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace objcafe::io
