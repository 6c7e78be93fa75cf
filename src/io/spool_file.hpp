// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/write_behind.hpp"
#include "writers/text_buffer.hpp"

namespace objcafe::io {

/// The system's directory for temporary files.
std::string temporaryDirectory();

/// Text set aside now to be copied into a file later, in a file that no name leads to, which
/// vanishes with the process whatever ends it; the file is made by the first block written.
/// Blocks are written behind, while the text goes on being made: a failure to make or write
/// the file is thrown by a later write, or by truncate or copyTo at the latest.
class SpoolFile final : public writers::BlockSink {
 public:
  /// The file goes into `directory`, which should be that of the file the text is for, so
  /// that the text takes room where its copy will, or into the system's directory for
  /// temporary files where `directory` takes none; `fileName`, the file the text is for, is
  /// the one errors name.
  SpoolFile(std::string directory, std::string fileName);
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;
  ~SpoolFile() = default;

  /// Throws IoError ("openFile", "writeFile"), of this block or an earlier one.
  void write(std::string_view block) override;
  std::uint64_t size() const { return size_; }
  /// Keeps the first `size` bytes only, no more than there are.
  void truncate(std::uint64_t size);
  /// Returns once every block written is in the file; throws the failure of one that is not.
  void wait() { behind_.wait(); }
  /// Hands the whole text to `out`, in blocks. Throws IoError ("readFile").
  void copyTo(writers::TextBuffer& out);

 private:
  /// The file itself, written by the thread that hands the blocks on, and used by the
  /// caller's once they are all written.
  class Writer final : public writers::BlockSink {
   public:
    Writer(std::string directory, std::string fileName);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer();
    void write(std::string_view block) override;
    void truncate(std::uint64_t size);
    void copyTo(writers::TextBuffer& out, std::uint64_t size) const;

   private:
    std::string directory_;
    std::string fileName_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
  };

  Writer writer_;
  WriteBehind behind_{writer_};  // after writer_: done with it before it closes
  std::uint64_t size_ = 0;
};

}  // namespace objcafe::io
