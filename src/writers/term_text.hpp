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
  /// variable as the variable passes do in a model. cut(name, sort) is called for each name
  /// so cut that is not applied to arguments: the variables the term declares, in text order.
  template <class Cut>
  void putSource(std::string_view text, bool leftSide, Cut cut) {
    const char* const begin = text.data();
    const char* at = begin;
    const char* const end = at + text.size();
    while (at != end) {
      const char* stop = findLayoutOrColon(at, end, leftSide);
      if (stop != at) {
        // A run may be a whole term nested millions deep: the buffer hands a long one on.
        out_.put(std::string_view(at, static_cast<std::size_t>(stop - at)));
        out_.checkpoint();
      }
      if (stop == end) return;
      if (*stop != ':') {
        at = stop + 1;
        while (at != end && reader::isLayout(static_cast<unsigned char>(*at))) ++at;
        continue;
      }
      const char* nameStart = stop;
      while (nameStart != begin && isOpTail(nameStart[-1])) --nameStart;
      at = stop + 1;
      while (at != end && isOpTail(*at)) ++at;
      if (at == end || *at != '(') {
        cut(std::string_view(nameStart, static_cast<std::size_t>(stop - nameStart)),
            std::string_view(stop + 1, static_cast<std::size_t>(at - stop - 1)));
      }
    }
  }
  void putSource(std::string_view text, bool leftSide) {
    putSource(text, leftSide, [](std::string_view, std::string_view) {});
  }

 private:
  static bool isOpTail(char c) { return reader::isOpTail(static_cast<unsigned char>(c)); }

  TextBuffer& out_;
};

}  // namespace objcafe::writers
