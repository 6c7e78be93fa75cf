// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "objcafe/script.hpp"

namespace objcafe::reader::script {

/// What the script rules read an item into: its kind and its marks, kept from one item to
/// the next so that reading one allocates nothing once the lists have grown.
struct ScriptState {
  // NOLINTBEGIN(misc-non-private-member-variables-in-classes): the rules fill them, the reader
  // reads them
  /// Where the item being read starts.
  const char* itemBegin = nullptr;
  ItemKind kind = ItemKind::Layout;
  std::vector<Mark> marks;
  /// Where the "if"s of a conditional equation's right side, not closed by a "fi", start.
  std::vector<const unsigned char*> openIfs;
  // NOLINTEND(misc-non-private-member-variables-in-classes)

  void startItem(const char* at) {
    itemBegin = at;
    kind = ItemKind::Layout;
    marks.clear();
    commentsUpTo_ = at;
  }

  [[gnu::always_inline]] void mark(Role role, const void* begin, const void* end) {
    marks.push_back({role, offsetOf(begin), offsetOf(end)});
  }
  void mark(Role role, std::string_view text) {
    mark(role, text.data(), text.data() + text.size());
  }

  /// A comment is marked once, however often a rule reads the layout it lies in again.
  void markComment(const void* begin, const void* end) {
    if (static_cast<const char*>(begin) < commentsUpTo_) return;
    mark(Role::Comment, begin, end);
    commentsUpTo_ = static_cast<const char*>(end);
  }

 private:
  std::uint32_t offsetOf(const void* at) const {
    const auto offset = static_cast<std::size_t>(static_cast<const char*>(at) - itemBegin);
    // A mark holds 32-bit offsets; no statement comes near 4 GiB in a real script, and a
    // window that large would not fit in memory first.
    if (offset > UINT32_MAX) throw std::length_error("a statement of 4 GiB or more");
    return static_cast<std::uint32_t>(offset);
  }

  const char* commentsUpTo_ = nullptr;
};

}  // namespace objcafe::reader::script
