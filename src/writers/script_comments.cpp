// SPDX-License-Identifier: MIT
#include "writers/script_comments.hpp"

#include <cstddef>

#include "writers/script_text.hpp"

namespace objcafe::writers {
namespace {

// Turns an OBJ comment, marker included, into CafeOBJ's line or block form. Both entry points ask
// first whether it is a block, and text that goes between block marks passes through putInBlock. A
// comment must hold its three marker characters, since they are cut off unchecked.
bool isBlockComment(std::string_view comment) {
  return comment.size() > 3 && comment[0] == '*' && comment[3] == '(';
}

}  // namespace

void putInBlock(TextBuffer& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    out.put(text[at]);
    // A blank splits the closing mark: "a|#b" becomes "a| #b".
    if (text[at] == '|' && at + 1 < text.size() && text[at + 1] == '#') out.put(' ');
  }
}

void putComment(TextBuffer& out, std::string_view comment) {
  if (isBlockComment(comment)) {
    out.put(std::string_view("#|"));
    // Drops "***(" and, if present, the final ")": "***( x )" has 8 characters, so 3 are kept, " x
    // ".
    putInBlock(
        out, comment.substr(4, comment.back() == ')' ? comment.size() - 5 : comment.size() - 4));
    out.put(std::string_view("|#"));
    return;
  }
  out.put(std::string_view(comment[0] == '*' ? "**" : "--"));
  std::string_view rest = comment.substr(3);
  if (!rest.empty() && rest.front() == '>') {
    out.put('>');
    rest.remove_prefix(1);
  }
  rest = trimmedFront(rest);
  if (rest.empty()) return;
  out.put(' ');
  out.put(rest);
}

void putInlineComment(TextBuffer& out, std::string_view comment) {
  if (isBlockComment(comment)) {
    putComment(out, comment);
    return;
  }
  out.put(std::string_view("#| "));
  // A ">" after the marker stays as text here: "***> x" gives "#| > x |#".
  putInBlock(out, trimmedFront(comment.substr(3)));
  out.put(std::string_view(" |#"));
}

}  // namespace objcafe::writers
