// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "objcafe/script.hpp"

namespace objcafe::reader::script {

/// The marks of the item being read. A mark is made at almost every word, from the inlined
/// rules: adding one is a test and a store, the growing out of line.
class MarkList {
 public:
  [[gnu::always_inline]] void push(const Mark& mark) {
    if (size_ == capacity_) [[unlikely]]
      grow();
    data_[size_++] = mark;
  }
  void clear() { size_ = 0; }
  Mark* begin() { return data_.get(); }
  Mark* end() { return data_.get() + size_; }
  std::span<const Mark> view() const { return {data_.get(), size_}; }

 private:
  [[gnu::noinline]] void grow() {
    const std::size_t capacity = capacity_ == 0 ? 64 : 2 * capacity_;
    auto larger =
        std::make_unique_for_overwrite<Mark[]>(capacity);  // NOLINT(modernize-avoid-c-arrays)
    std::copy(data_.get(), data_.get() + size_, larger.get());
    data_ = std::move(larger);
    capacity_ = capacity;
  }

  std::unique_ptr<Mark[]> data_;  // NOLINT(modernize-avoid-c-arrays): left uninitialised
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

/// What the script rules read an item into: its kind and its marks, kept from one item to
/// the next so that reading one allocates nothing once the lists have grown.
struct ScriptState {
  // NOLINTBEGIN(misc-non-private-member-variables-in-classes): the rules fill them, the reader
  // reads them
  /// Where the item being read starts.
  const char* itemBegin = nullptr;
  ItemKind kind = ItemKind::Layout;
  MarkList marks;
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
    marks.push({role, offsetOf(begin), offsetOf(end)});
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
