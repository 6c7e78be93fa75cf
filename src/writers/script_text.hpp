// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "objcafe/script.hpp"

namespace objcafe::writers {

// The bytes of a script's text as its CafeOBJ writers look at them again: blanks, line ends
// and the words between blanks, parentheses and commas.

constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'
         || static_cast<unsigned char>(c) == 160;
}
constexpr bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}
constexpr bool isWordByte(char c) {
  return !isBlank(c) && c != '(' && c != ')' && c != ',';
}

/// `text` without the blanks (not line ends) it starts with.
std::string_view trimmedFront(std::string_view text);

/// The pieces one after another in one string: a note's message.
std::string joined(std::initializer_list<std::string_view> pieces);

/// The words of `text`.
std::vector<std::string_view> wordsOf(std::string_view text);

/// The words and other bytes that are not blank in the stretch `range` of `item`, its
/// comments left out: `each(begin, end)` for each, in order.
template <class Each>
void forEachToken(const ItemView& item, const Mark& range, Each each) {
  const std::string_view text = item.text;
  std::size_t comment = 0;  // the marks come in order of where they begin
  std::size_t at = range.begin;
  while (at < range.end) {
    while (comment < item.marks.size()
           && (item.marks[comment].role != Role::Comment || item.marks[comment].begin < at)) {
      ++comment;
    }
    if (comment < item.marks.size() && item.marks[comment].begin == at) {
      at = item.marks[comment].end;
      continue;
    }
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    if (isWordByte(text[at])) {
      while (end < range.end && isWordByte(text[end])) ++end;
    }
    each(at, end);
    at = end;
  }
}

/// Whether the right side `rhs` of a conditional equation holds an «if» outside parentheses:
/// CafeOBJ takes the first such «if» for the one its condition follows, and finds no parse for
/// what is left before it.
bool ifOutsideParentheses(const ItemView& item, const Mark& rhs);

/// Where the last word of `range` ends, the comments after it left out.
std::size_t contentEnd(const ItemView& item, const Mark& range);

}  // namespace objcafe::writers
