// SPDX-License-Identifier: MIT
#include "writers/script_text.hpp"

namespace objcafe::writers {

// Scans script text for the CafeOBJ writers. The views returned point into the caller's text,
// which must outlive them. The last two functions walk a marked range with forEachToken, so
// comments are skipped and each parenthesis is a token of its own.
std::string_view trimmedFront(std::string_view text) {
  while (!text.empty() && isBlank(text.front()) && !isLineEnd(text.front())) text.remove_prefix(1);
  return text;
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !isWordByte(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && isWordByte(text[at])) ++at;
    // Separators at the end leave an empty stretch, which is no word: "f(a, b)" gives f, a and b.
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

bool ifOutsideParentheses(const ItemView& item, const Mark& rhs) {
  std::size_t depth = 0;
  bool found = false;
  forEachToken(item, rhs, [&](std::size_t begin, std::size_t end) {
    if (item.text[begin] == '(') ++depth;
    // An unmatched ")" is ignored, as the unsigned depth would wrap below 0.
    if (item.text[begin] == ')' && depth > 0) --depth;
    if (depth == 0 && item.text.substr(begin, end - begin) == "if") found = true;
  });
  return found;
}

std::size_t contentEnd(const ItemView& item, const Mark& range) {
  // A range without tokens ends where it begins.
  std::size_t last = range.begin;
  forEachToken(item, range, [&](std::size_t /*begin*/, std::size_t end) { last = end; });
  return last;
}

}  // namespace objcafe::writers
