// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>

#include "objcafe/script.hpp"

namespace objcafe {

/// A script being made: the reader hands it each item as read, in text order, and build()
/// makes the immutable Script of them once.
class Script::Builder {
 public:
  explicit Builder(std::string sourceName) { script_.sourceName_ = std::move(sourceName); }

  void item(const ItemView& item) {
    script_.items_.push_back({item.kind, script_.text_.size(), script_.marks_.size()});
    script_.text_.append(item.text);
    script_.marks_.insert(script_.marks_.end(), item.marks.begin(), item.marks.end());
  }

  Script build() && {
    script_.text_.shrink_to_fit();
    script_.items_.shrink_to_fit();
    script_.marks_.shrink_to_fit();
    return std::move(script_);
  }

 private:
  Script script_;
};

}  // namespace objcafe
