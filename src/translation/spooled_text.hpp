// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "io/spool_file.hpp"
#include "support/text_buffer.hpp"

namespace objcafe::translation {

/// One part of a translation, written as the module is read and copied into the output
/// once the parts before it are known: a block in memory, and what does not fit in it set
/// aside in a file. It can be cut back to an earlier length, so that an element read again
/// from its start is written again.
class SpooledText {
 public:
  explicit SpooledText(const std::string& directory) : spool_(directory), text_(spool_) {}

  TextBuffer& text() { return text_; }
  std::uint64_t size() const { return spool_.size() + text_.pending(); }
  void cutBack(std::uint64_t size) {
    if (size >= spool_.size()) {
      text_.keepPending(static_cast<std::size_t>(size - spool_.size()));
    } else {
      text_.keepPending(0);
      spool_.truncate(size);
    }
  }
  /// Once the text is whole: a text that has gone to the file goes there to its end, or
  /// this throws the failure of what could not.
  void settle() {
    if (spool_.size() != 0 || spool_.failed()) text_.finish();
    spool_.throwFailure();
  }
  void copyTo(TextBuffer& out) {
    if (spool_.size() == 0 && !spool_.failed()) {
      out.put(text_.text());  // short enough never to have left memory
      return;
    }
    text_.finish();
    spool_.copyTo(out);
  }

 private:
  io::SpoolFile spool_;
  TextBuffer text_;
};

}  // namespace objcafe::translation
