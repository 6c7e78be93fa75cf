// SPDX-License-Identifier: MIT
#include "objcafe/script.hpp"

namespace objcafe {

// Rebuilds an item as views into the script's shared text and marks. Only beginnings are stored,
// so an item ends where the next begins, and the last at the end of both arrays.
ItemView Script::item(std::size_t index) const {
  const Entry& entry = items_[index];
  const bool last = index + 1 == items_.size();
  const std::uint64_t end = last ? text_.size() : items_[index + 1].begin;
  const std::uint64_t marksEnd = last ? marks_.size() : items_[index + 1].firstMark;
  return {entry.kind, std::string_view(text_).substr(entry.begin, end - entry.begin),
          std::span<const Mark>(marks_).subspan(entry.firstMark, marksEnd - entry.firstMark),
          entry.begin};
}

}  // namespace objcafe
