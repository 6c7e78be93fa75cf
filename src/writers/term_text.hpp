// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include "reader/lexical.hpp"
#include "support/text_buffer.hpp"
#include "writers/layout_or_colon.hpp"

namespace objcafe::writers {

/// The written form of a term, the same in both languages: its names, with "(", "," and ")"
/// between them and nothing else. A model's term is written a node at a time (putTerm); a
/// term being read is written from its source text (putSource), whose marks are already
/// these, so that only its layout and on-the-fly sorts are left out.
class TermText {
 public:
  explicit TermText(TextBuffer& out) : out_(out) {}

  void name(std::string_view name) { out_.put(name); }
  void openArguments() { out_.put('('); }
  void nextArgument() { out_.put(','); }
  void closeArguments() { out_.put(')'); }
  /// Between two pieces of a term, so that one of any length is handed on as it is written.
  void checkpoint() { out_.checkpoint(); }

  /// The text of a term as it was read, or a stretch of it, written a run at a time: without
  /// the layout between names and marks and, on a left side, without the ":Sort" of every
  /// name, from its first colon to its end, which turns an on-the-fly declaration into its
  /// variable as the variable passes do in a model.
  void putSource(std::string_view text, bool leftSide) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
      const char* stop = findLayoutOrColon(at, end, leftSide);
      if (stop != at) {
        // A run may be a whole term nested millions deep: the buffer hands a long one on.
        out_.put(std::string_view(at, static_cast<std::size_t>(stop - at)));
        out_.checkpoint();
      }
      if (stop == end) return;
      const bool inName = *stop == ':';
      at = stop + 1;
      while (at != end) {
        const auto c = static_cast<unsigned char>(*at);
        if (!(inName ? reader::isOpTail(c) : reader::isLayout(c))) break;
        ++at;
      }
    }
  }

 private:
  TextBuffer& out_;
};

}  // namespace objcafe::writers
